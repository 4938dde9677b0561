// The demo plug-in as a library a host loads, for the editor screenshot tests.
#include "DemoPlugin.h"
#include "vst2/PluginEntry.h"

namespace {

vst2::AudioEffect* createDemo(vst2::HostCallback host) { return new DemoPlugin(host); }

}  // namespace

VST2_PLUGIN_ENTRY(createDemo)
