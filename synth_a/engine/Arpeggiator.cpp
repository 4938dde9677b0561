// The engine's arpeggiator entry points; the note logic lives in
// synth_a/engine/effects/ArpSequencer.
#include "synth_a/engine/Arpeggiator.h"

#include "synth_a/engine/effects/ArpSequencer.h"

namespace synth_a {

// Empties both note lists and sets pending, so the next advance evaluates a step; step -1 restarts
// the pattern, and lastNote 0 leaves nothing to release.
void arpReset(ArpState& s) {
    for (int i = 0; i < kArpHeldNotes; ++i) s.held[i] = s.ordered[i] = -1;
    s.heldCount = 0;
    s.step = -1;
    s.position = 0;
    s.time = 0.f;
    s.program = -1;
    s.lastNote = 0;
    s.pending = 1;
}

// Each entry point passes its arguments unchanged to the sequencer.
void arpNoteOn(ArpState& state, int program, const ParameterSet& parameters, int note) {
    sequencerNoteOn(state, program, parameters, note);
}

void arpNoteOff(ArpState& state, const ParameterSet& parameters, int note) {
    sequencerNoteOff(state, parameters, note);
}

void arpAdvance(ArpState& state, const ParameterSet& parameters, float seconds, int channel,
                const ArpVoiceControl& control) {
    sequencerAdvance(state, parameters, seconds, channel, control);
}

}  // namespace synth_a
