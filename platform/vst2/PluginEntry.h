// The entry point of a plug-in library. A plug-in writes, in one source file:
//
//     vst2::AudioEffect* createEffectInstance(vst2::HostCallback host) { return new MySynth(host); }
//     VST2_PLUGIN_ENTRY(createEffectInstance)
//
// which exports `VSTPluginMain` and, for hosts that look for the older name,
// the same function as `main`. Nothing else leaves the library.
#pragma once

#include "AudioEffect.h"

namespace vst2 {

using EffectFactory = AudioEffect* (*)(HostCallback host);

// Asks the host for its version (no effect for a host that answers 0), then
// creates the instance; any failure to create gives no effect.
AEffect* createPluginEffect(HostCallback host, EffectFactory factory);

}  // namespace vst2

// A DLL exports only what is marked for export; a shared object built with
// hidden visibility, only what has default visibility.
#if defined(_WIN32)
#define VST2_EXPORT extern "C" __declspec(dllexport) __attribute__((used))
#else
#define VST2_EXPORT extern "C" __attribute__((visibility("default"), used))
#endif

// `main` cannot be defined as a C++ function of this type, so the symbol name is
// given to the assembler directly.
#define VST2_PLUGIN_ENTRY(factory)                                                      \
    VST2_EXPORT vst2::AEffect* VSTPluginMain(vst2::HostCallback host) {                 \
        return vst2::createPluginEffect(host, factory);                                 \
    }                                                                                   \
    VST2_EXPORT vst2::AEffect* vst2LegacyMain(vst2::HostCallback host) __asm__("main"); \
    vst2::AEffect* vst2LegacyMain(vst2::HostCallback host) { return VSTPluginMain(host); }
