// What the state file holds: the core's state blob and, while a tuning other
// than the standard keyboard plays, the texts of its Scala files after it,
// closed by a trailer that names the two lengths and the layout's version.
// A file of the blob alone (the standard keyboard, or a file from before
// tunings were kept) reads as it always did.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tuning/KeyboardTuning.h"

namespace standalone {

struct SavedState {
    std::vector<uint8_t> core;
    tuning::TuningTexts tuning;  // both empty: the standard keyboard
};

std::vector<uint8_t> packSavedState(const SavedState& state);
// Bytes without a whole trailer are the core's blob alone.
SavedState unpackSavedState(std::span<const uint8_t> bytes);

}  // namespace standalone
