#pragma once

#include <cstdint>

namespace synth_b {

// How a control's value relates to the 0..1 value that hosts and editors hold.
// The numbers are the kind codes the control table is written with.
enum class ControlKind : int32_t {
    Continuous = 0,  // 0..1, same as the host value
    Switch = 2,      // 0 or 1
    ThreeWay = 3,    // -1, 0 or +1
    Bipolar = 5,     // -1..+1
};

// Host parameter (0..1) to the value the control object holds. Used by the
// plug-in's parameter calls only; program loads, MIDI controllers and MIDI
// learn write control values unconverted.
inline float controlValueFromHost(ControlKind kind, float p) {
    switch (kind) {
    case ControlKind::Switch: return p > 0.1f ? 1.0f : 0.0f;
    case ControlKind::ThreeWay: return p < 0.4f ? -1.0f : (p > 0.6f ? 1.0f : 0.0f);
    case ControlKind::Bipolar: return 2.0f * p - 1.0f;
    case ControlKind::Continuous: break;
    }
    return p;
}

// The control's value as the host sees it.
inline float hostValueFromControl(ControlKind kind, float v) {
    switch (kind) {
    case ControlKind::ThreeWay:
    case ControlKind::Bipolar: return (v + 1.0f) / 2.0f;
    case ControlKind::Switch:
    case ControlKind::Continuous: break;
    }
    return v;
}

}  // namespace synth_b
