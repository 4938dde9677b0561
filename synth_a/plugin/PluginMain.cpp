// The library's entry point: main (and VSTPluginMain) create one synth for the host.
#include "synth_a/plugin/MarloxVST.h"
#include "vst2/PluginEntry.h"

namespace {

vst2::AudioEffect* createMarloxVST(vst2::HostCallback host) { return new synth_a::MarloxVST(host); }

}  // namespace

VST2_PLUGIN_ENTRY(createMarloxVST)
