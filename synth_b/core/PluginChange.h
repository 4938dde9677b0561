#pragma once

#include <cstdint>

namespace synth_b {

// One change that a thread other than the audio thread asks of the instrument.
// While processing runs, such changes travel through the core's change queue and
// are applied by the audio thread at the start of its next block, in order, so
// that no connection is made or freed under the running process loop.
//
// Further kinds (editor actions) join the enum; Corvel6Core::applyChange
// gives each its meaning.
struct PluginChange {
    enum class Kind : uint8_t {
        Control,     // index: control output, value: control value (already converted)
        Program,     // index: program 0..124
        SampleRate,  // value: samples per second
        KeyDown,     // index: MIDI note, value: velocity 0..127 (on-screen keyboard)
        KeyUp,       // index: MIDI note
        ControllerMapEntry,  // index: MIDI controller 0..127, value: control index or -1 (editor's preset import)
    };

    Kind kind = Kind::Control;
    int32_t index = 0;
    float value = 0.0f;
};

}  // namespace synth_b
