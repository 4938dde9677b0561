#pragma once

#include "synth_b/framework/ObjectKind.h"

// The object kinds of the instrument: modules and instrument classes are built
// with these codes, and the scheduler (synth_b/scheduler) keeps one list per
// scheduled kind. The numeric values are the ones the instrument's classes are
// built with, so they are kept explicit.
namespace synth_b::kind {

inline constexpr ObjectKind Output{1};       // VSTOutput: stepped last every sample
inline constexpr ObjectKind Reverb{3};       // run by the plug-in over the finished block
inline constexpr ObjectKind LowPass{4};      // ResonantLowPass
inline constexpr ObjectKind Noise{5};        // Rand
inline constexpr ObjectKind Phaser{6};       // Phaser
inline constexpr ObjectKind Mixer{7};        // Mixer
inline constexpr ObjectKind MidiInput{8};    // never scheduled
inline constexpr ObjectKind Voice{9};        // never scheduled
inline constexpr ObjectKind Saw{10};         // Saw
inline constexpr ObjectKind Pulse{11};       // Pulse
inline constexpr ObjectKind LfoDelay{12};    // CorvelLfo: control-rate delay ramp
inline constexpr ObjectKind Sequencer{13};   // CorvelArpeggio (control rate), CorvelChorus (never scheduled)
inline constexpr ObjectKind Biquad{14};      // IIR2, HPF
inline constexpr ObjectKind Delay{15};       // Delay
inline constexpr ObjectKind Chorus{16};      // never stepped; resized on sample-rate change
inline constexpr ObjectKind Balance{17};     // Balance
inline constexpr ObjectKind Attenuator{18};  // Attenuator
inline constexpr ObjectKind Envelope{19};    // ADSR
inline constexpr ObjectKind Modulator{20};   // SawLfo (stepped), Control and the control object (never started)

}  // namespace synth_b::kind
