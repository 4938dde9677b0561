/*
 * Exports synth A's single LV2 plug-in: index 0 gives its descriptor, any other index null.
 */
#include "Qv7Plugin.h"

#include "PluginDescriptor.h"

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? lv2bundle::PluginDescriptor<lv2bundle::Qv7Plugin>::get(lv2bundle::kSynthAUri) : nullptr;
}
