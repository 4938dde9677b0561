// White and pink noise of a program. All voices of a program draw from the
// program's one source (its position in the shared white-noise table and the
// pink filter state); each voice keeps its own gains for the block ramps.
#pragma once

#include "LookupTables.h"
#include "Modulation.h"
#include "Parameters.h"

namespace synth_a {

struct NoiseSource {
    const float* white = nullptr;  // shared table, kWhiteNoiseSize entries
    int position = 0;
    float b[7] = {};  // pink filter states b0..b6
};

// Takes a reference on the shared white-noise table.
void createNoiseSource(NoiseSource& source);
void freeNoiseSource(NoiseSource& source);

struct NoiseGains {
    float left = 0.f;
    float right = 0.f;
};

// Adds one block of noise into left/right. Returns true when the noise counts as
// sounding.
bool renderNoise(NoiseSource& source, NoiseGains& gains, const ParameterSet& parameters,
                 const Modulation& modulation, const LookupTables& tables, float velocity,
                 bool gate, float* left, float* right);

}  // namespace synth_a
