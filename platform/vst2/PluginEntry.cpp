#include "PluginEntry.h"

#include <new>

namespace vst2 {

AEffect* createPluginEffect(HostCallback host, EffectFactory factory) {
    if (!host || !factory) return nullptr;
    // The effect does not exist yet, so the host is asked with a null effect.
    if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.f) == 0) return nullptr;
    AudioEffect* effect = nullptr;
    try {
        effect = factory(host);
    } catch (...) {
        // No exception may cross into the host.
        return nullptr;
    }
    return effect ? effect->getAeffect() : nullptr;
}

}  // namespace vst2
