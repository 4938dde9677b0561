#pragma once

#include <cstdint>

namespace synthb {

// Decides whether and where the process loop steps an object. Fixed at
// construction; the numeric values are the ones the instrument's classes are
// built with, so they are kept explicit.
enum class ObjectKind : int32_t {
    Passive = 0,       // plug-in, editor, panels, keyboard: never scheduled
    Output = 1,        // VSTOutput: stepped last every sample
    Reverb = 3,        // run by the plug-in over the finished block, never scheduled
    LowPass = 4,       // ResonantLowPass
    Noise = 5,         // Rand
    Phaser = 6,        // Phaser
    Mixer = 7,         // Mixer
    MidiInput = 8,     // never scheduled
    Voice = 9,         // never scheduled
    Saw = 10,          // Saw
    Pulse = 11,        // Pulse
    LfoDelay = 12,     // CorvelLfo: control-rate delay ramp
    Sequencer = 13,    // CorvelArpeggio (control rate), CorvelChorus (never scheduled)
    Biquad = 14,       // IIR2, HPF
    Delay = 15,        // Delay
    Chorus = 16,       // never stepped; resized on sample-rate change
    Balance = 17,      // Balance
    Attenuator = 18,   // Attenuator
    Envelope = 19,     // ADSR
    Modulator = 20,    // SawLfo (stepped), Control and the control object (never started)
};

}  // namespace synthb
