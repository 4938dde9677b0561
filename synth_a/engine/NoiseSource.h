// White and pink noise of a program. All voices of a program draw from the
// program's one source (its position in the shared white-noise table and the
// pink filter state); each voice keeps its own gains for the block ramps.
#pragma once

#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Modulation.h"
#include "synth_a/engine/Parameters.h"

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

// A voice's noise over one block, resolved at the block start so that the
// block can be rendered in pieces. Pink noise keeps its own copy of the pink
// filter: the program's filter moves on at once past this voice's 512 values,
// so the next voice of the program continues from there as before.
// (Plain members without initialisers: the records of voices that never play
// stay untouched.)
struct NoiseBlock {
    const float* white;  // this block's 512 values, left and right interleaved
    float gainLeft, gainRight;  // gains at the next sample to render
    float stepLeft, stepRight;
    float pink[7];
    int mode;  // 0 nothing, 1 white, 2 pink
};

// Block start. Returns true when the noise counts as sounding.
bool startNoiseBlock(NoiseBlock& block, NoiseSource& source, NoiseGains& gains,
                     const ParameterSet& parameters, const Modulation& modulation,
                     const LookupTables& tables, float velocity, bool gate);
// Adds samples [from, to) of the block into left/right (block buffers).
void renderNoiseRange(NoiseBlock& block, float* left, float* right, int from, int to);

// Adds one block of noise into left/right. Returns true when the noise counts as
// sounding.
bool renderNoise(NoiseSource& source, NoiseGains& gains, const ParameterSet& parameters,
                 const Modulation& modulation, const LookupTables& tables, float velocity,
                 bool gate, float* left, float* right);

}  // namespace synth_a
