// The arpeggiator's note logic: the held-note list, its playing order, the
// tempo clock and the 32-step pattern. The engine's arpeggiator entry points
// forward here; voices are started and released through ArpVoiceControl, so
// this logic is testable without an engine.
#pragma once

#include "synth_a/engine/Arpeggiator.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

// Note on of a program whose "ArpMode" is on: the note joins the held list (the
// oldest of sixteen is dropped first) and the arpeggiator follows program.
void sequencerNoteOn(ArpState& state, int program, const ParameterSet& parameters, int note);

// Note off while the arpeggiator follows a program with "ArpMode" on: every copy
// of the note found in a forward scan leaves the list; the current step is
// evaluated again at the next advance.
void sequencerNoteOff(ArpState& state, const ParameterSet& parameters, int note);

// Rebuilds ordered from held by "ArpNtOrd".
void sequencerOrderNotes(ArpState& state, const ParameterSet& parameters);

// Start of a block of the channel: collects seconds toward the next step
// (at most one step per call) and plays the current step when it is due.
void sequencerAdvance(ArpState& state, const ParameterSet& parameters, float seconds, int channel,
                      const ArpVoiceControl& control);

}  // namespace synth_a
