// Builds the eight wavetable sets (64 single-cycle frames of 2048 samples each).
#pragma once

#include "synth_a/engine/LookupTables.h"

namespace synth_a {

void buildWavetables(float (&sets)[kWavetableSets][kWavetableFrames][kWavetableLength]);

}  // namespace synth_a
