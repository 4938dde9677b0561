#pragma once

#include <cstdint>

namespace synth_b {

// Decides whether and where the process loop steps an object. Fixed at
// construction. The framework gives meaning only to Passive; the codes of the
// scheduled kinds are named beside the modules (synth_b/modules/ObjectKinds.h)
// and given their lists by the scheduler.
enum class ObjectKind : int32_t {
    Passive = 0,  // plug-in, editor, panels, keyboard: never scheduled
};

}  // namespace synth_b
