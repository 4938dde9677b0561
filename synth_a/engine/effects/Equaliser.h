// Five-band peaking equaliser of a channel (100, 1000, 4000, 8000, 12000 Hz,
// gains "EQ100" ... "EQ12000" in dB). A band's boost or cut at its centre is
// twice its setting in dB.
#pragma once

#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr int kEqualiserBands = 5;

struct BiquadMemory {
    float x1 = 0.f, x2 = 0.f, y1 = 0.f, y2 = 0.f;
};

struct EqualiserBand {
    // Coefficients of the last block, already divided by a0.
    float b0 = 1.f, b1 = 0.f, b2 = 0.f, a1 = 0.f, a2 = 0.f;
    BiquadMemory left;
    BiquadMemory right;
};

// Per channel.
struct EqualiserState {
    EqualiserBand bands[kEqualiserBands];
};

extern const float kEqualiserFrequencies[kEqualiserBands];

void resetEqualiserState(EqualiserState& equaliser);

// Audio thread while "EQOn": the block start sets the bands' coefficients,
// then samples [from, to) of the block buffers are filtered in place, and the
// block end flushes the memories.
void startEqualiser(EqualiserState& equaliser, const ParameterSet& parameters, int sampleRate);
void runEqualiserRange(EqualiserState& equaliser, int sampleRate, float* left, float* right,
                       int from, int to);
void finishEqualiser(EqualiserState& equaliser, int sampleRate);

// One whole block.
void runEqualiser(EqualiserState& equaliser, const ParameterSet& parameters, int sampleRate,
                  float* left, float* right);

}  // namespace synth_a
