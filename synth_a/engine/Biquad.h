// The voice's second-order filters: coefficient update once per block from the
// program's parameters and the voice's modulation, then a direct-form-I run over
// both channels of the 256-sample block (in one go or in pieces).
#pragma once

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/Modulation.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

// Filter type codes as the coefficient code knows them.
enum class FilterType : int { HighPass = 0, LowPass = 1, BandPass = 2, AllPass = 3, Notch = 4 };

struct BiquadState {
    float frequency = 0.f;  // Hz after modulation and the 20 Hz floor
    float width = 0.f;      // 1 - resonance (or 1 - Q), after limiting
    float a0 = 1.f, a1 = 0.f, a2 = 0.f, b0 = 1.f, b1 = 0.f, b2 = 0.f;
    float x1R = 0.f, x2R = 0.f, y1R = 0.f, y2R = 0.f;
    float x1L = 0.f, x2L = 0.f, y1L = 0.f, y2L = 0.f;
};

void clearBiquadMemories(BiquadState& state);

// Raw design input of one block: f in Hz, r the resonance or Q, g the gain in dB.
struct BiquadDesign {
    FilterType type;
    float frequency;
    float resonance;
    float gainDb;
};

// Reads the filter's parameters (LowPass, HighPass, BandPass or Notch) and
// applies its modulation selectors and the modulation wheel (0..1) times the
// filter's "MOD:*" amounts.
BiquadDesign designFromParameters(FilterType type, const ParameterSet& parameters,
                                  const Modulation& modulation, float wheel = 0.f);

// Computes the coefficients (normalised by a0).
void updateBiquad(BiquadState& state, const BiquadDesign& design, int sampleRate);

// Serial: filters count samples of left/right in place. Parallel: adds the
// filtered input to left/right. A block may be run in pieces.
void runBiquad(BiquadState& state, float* left, float* right, int count = kBlockSize);
void addBiquad(BiquadState& state, const float* inLeft, const float* inRight, float* left,
               float* right, int count = kBlockSize);

}  // namespace synth_a
