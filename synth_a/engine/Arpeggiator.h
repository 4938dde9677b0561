// Seam between the voice engine and a channel's arpeggiator. While the note's
// program has "ArpMode" on, the engine hands note on and note off to the
// channel's arpeggiator instead of playing voices, and advances it at the start
// of every 256-sample block of the channel; the arpeggiator plays its held notes
// back through ArpVoiceControl.
//
// The engine checks "ArpMode" before each call (note on: the note's program;
// note off and advance: the program stored in state.program, when not -1).
#pragma once

#include <cstdint>

#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr int kArpHeldNotes = 16;

struct ArpState {
    int32_t held[kArpHeldNotes];     // in arrival order, -1 = empty; first heldCount used
    int32_t ordered[kArpHeldNotes];  // playing order, -1 past heldCount
    int32_t heldCount;
    int32_t step;      // current pattern step, -1 after a reset
    int32_t position;  // index into ordered of the next note
    float time;        // seconds collected toward the next step
    int32_t program;   // program whose settings drive this arpeggiator, -1 = none
    int32_t lastNote;  // note started by the last played step, 0 = none
    uint8_t pending;   // 1: evaluate the current step at the next advance
};

// How the arpeggiator plays notes on its channel (set up by the engine).
struct ArpVoiceControl {
    void* engine;
    // The engine's note on without the arpeggiator routing: marks the channel as
    // playing and starts a voice of program for note (velocity is the MIDI value;
    // 128 gives the factor 1.0).
    void (*startVoice)(void* engine, int program, int channel, int note, int velocity);
    // The engine's note off without the arpeggiator routing: releases the
    // channel's voices that hold note.
    void (*releaseNote)(void* engine, int channel, int note);
};

// Construction and all notes off.
void arpReset(ArpState& state);

// A note on of a program whose "ArpMode" is on.
void arpNoteOn(ArpState& state, int program, const ParameterSet& parameters, int note);

// A note off while the arpeggiator follows a program (parameters are that
// program's) whose "ArpMode" is on; called after the voices were released.
void arpNoteOff(ArpState& state, const ParameterSet& parameters, int note);

// Start of a block of the channel, seconds = 256 / sampleRate; may start and
// release voices through control.
void arpAdvance(ArpState& state, const ParameterSet& parameters, float seconds, int channel,
                const ArpVoiceControl& control);

}  // namespace synth_a
