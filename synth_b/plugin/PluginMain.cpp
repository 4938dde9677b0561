// Entry points of VSTVELMO6.so: `main` and `VSTPluginMain`.
#include "synth_b/plugin/VstCorvel6.h"
#include "vst2/PluginEntry.h"

namespace {

vst2::AudioEffect* createVstCorvel6(vst2::HostCallback host) { return new synth_b::VstCorvel6(host); }

}  // namespace

VST2_PLUGIN_ENTRY(createVstCorvel6)
