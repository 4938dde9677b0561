// The keyboard of one engine: the frequency each MIDI key starts a voice at,
// in the note table's units (an octave above concert pitch), and whether the
// key plays at all. A new engine plays the shared note table; a Scala tuning
// replaces it per instance. Glide, pitch bend, unison and frequency
// modulation all work from the frequency a key gives, so they follow the
// tuning.
//
// Built on a host thread; the audio thread takes it over by copying the
// record into EngineCore::tuning between blocks (or while suspended).
#pragma once

#include "synth_a/engine/LookupTables.h"
#include "tuning/KeyboardTuning.h"

namespace synth_a {

struct NoteTuning {
    float frequency[kNoteCount];
    bool plays[kNoteCount];
};

// Every key at its note-table frequency.
NoteTuning standardNoteTuning(const LookupTables& tables);

// The engine's note table as the keyboard a tuning is measured against.
tuning::StandardKeyboard standardKeyboard(const LookupTables& tables);

// The keys of a tuning made with standardKeyboard(tables).
NoteTuning noteTuning(const tuning::KeyboardTuning& keys, const LookupTables& tables);

}  // namespace synth_a
