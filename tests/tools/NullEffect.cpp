// A library whose VST entry point creates no effect, as a plug-in does when its
// construction fails.
#include "vst2/Vst2Abi.h"

extern "C" __attribute__((visibility("default"))) vst2::AEffect* VSTPluginMain(vst2::HostCallback) { return nullptr; }
