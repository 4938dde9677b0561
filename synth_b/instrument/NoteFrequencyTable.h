#pragma once

#include <array>

namespace synth_b {

// Equal-tempered frequencies in Hz of MIDI notes 0..127 (note 69 = 440 Hz).
// MidiInput derives the slot pitches from it, the keyboard the tuned ones.
extern const std::array<float, 128> kNoteFrequencies;

// The table entry of a note index limited to 0..127.
inline float noteFrequency(int note) {
    return kNoteFrequencies[note < 0 ? 0 : (note > 127 ? 127 : note)];
}

}  // namespace synth_b
