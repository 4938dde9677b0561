// The LV2 descriptor of a shell class: the C entry points, each turned into a
// call of the shell object. Shell derives from InstrumentShell and has
//   static std::unique_ptr<Shell> create(double rate, const char* bundlePath,
//                                        const LV2_URID_Map& map);
// No exception leaves through the C interface: a failed instantiation is a
// null instance, which hosts report.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>

#include <cstring>
#include <memory>

#include "InstrumentShell.h"

namespace lv2bundle {

template <class Shell>
class PluginDescriptor {
public:
    static const LV2_Descriptor* get(const char* uri) {
        static const LV2_Descriptor descriptor = {uri,        instantiate, connectPort, activate,
                                                  run,        deactivate,  cleanup,     extensionData};
        return &descriptor;
    }

private:
    static Shell& shell(LV2_Handle instance) { return *static_cast<Shell*>(instance); }

    static LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char* bundlePath,
                                  const LV2_Feature* const* features) {
        const LV2_URID_Map* map = findUridMap(features);
        if (!map || !bundlePath) return nullptr;
        try {
            return Shell::create(rate, bundlePath, *map).release();
        } catch (...) {
            return nullptr;
        }
    }
    static void connectPort(LV2_Handle instance, uint32_t port, void* data) { shell(instance).connectPort(port, data); }
    static void activate(LV2_Handle instance) { shell(instance).activate(); }
    static void run(LV2_Handle instance, uint32_t frames) { shell(instance).run(frames); }
    static void deactivate(LV2_Handle instance) { shell(instance).deactivate(); }
    static void cleanup(LV2_Handle instance) { delete static_cast<Shell*>(instance); }

    static LV2_State_Status save(LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle,
                                 uint32_t, const LV2_Feature* const*) {
        try {
            return shell(instance).save(store, handle);
        } catch (...) {
            return LV2_STATE_ERR_UNKNOWN;
        }
    }
    static LV2_State_Status restore(LV2_Handle instance, LV2_State_Retrieve_Function retrieve,
                                    LV2_State_Handle handle, uint32_t, const LV2_Feature* const*) {
        try {
            return shell(instance).restore(retrieve, handle);
        } catch (...) {
            return LV2_STATE_ERR_UNKNOWN;
        }
    }
    static const void* extensionData(const char* uri) {
        static const LV2_State_Interface state = {save, restore};
        return std::strcmp(uri, LV2_STATE__interface) == 0 ? &state : nullptr;
    }
};

}  // namespace lv2bundle
