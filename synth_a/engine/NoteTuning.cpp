#include "synth_a/engine/NoteTuning.h"

namespace synth_a {

// The note table runs an octave above concert pitch: two of its units are
// one hertz.
constexpr double kTableUnitsPerHertz = 2.0;

NoteTuning standardNoteTuning(const LookupTables& tables) {
    return noteTuning(tuning::standardTuning(), tables);
}

tuning::StandardKeyboard standardKeyboard(const LookupTables& tables) {
    return {tables.noteTable, kTableUnitsPerHertz};
}

NoteTuning noteTuning(const tuning::KeyboardTuning& keys, const LookupTables& tables) {
    NoteTuning t{};
    for (int k = 0; k < kNoteCount; ++k) {
        const tuning::TunedKey& key = keys[static_cast<size_t>(k)];
        t.plays[k] = key.plays;
        // A ratio of exactly 1 leaves the table's value bit for bit.
        t.frequency[k] = key.plays ? static_cast<float>(key.ratio * tables.noteTable[key.standardKey]) : 0.f;
    }
    return t;
}

}  // namespace synth_a
