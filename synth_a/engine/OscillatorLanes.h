// Pieces of the oscillator loop shared by the scalar renderer and the vector
// renderers (OscillatorVector.h). The vector renderers run the phase and
// amplitude chains of many sides at once and then each side's wave, drive,
// clip and amplitude over several samples at once; the control logic (where a
// stretch ends, wraps, ring modulation's drive) stays here, in one scalar
// copy, so every path cuts and wraps the same way and gives the same floats.
#pragma once

#include "synth_a/engine/Oscillator.h"

namespace synth_a {

// Wave constants: the vector waves must use the very same floats.
namespace wave_constants {
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 3.f * kHalfPi;
constexpr float kTwoOverPi = 0.63661975f;
}  // namespace wave_constants

constexpr int kSweepSliceLength = kBlockSize / kSweepSlices;

// fmod(phase, 2pi), brought into [0, 2pi).
float wrapPhase(float phase);
// A new stretch of an accumulating or ring-modulating side from pos: up to
// the next wrap or to the slice end, whichever comes first.
void beginStretch(SideCursor& c, int pos, int sliceEnd, float inc);
// The side has reached its stretch end: wraps the phase (and squares ring
// modulation's drive at a wrap).
void endStretch(SideCursor& c);
// Prepares a side for samples from pos on inside one slice, whose end and
// phase step it returns. False when the side's slice is silent or the side
// modulates frequency: those stay with the scalar renderer.
bool enterLaneRun(SideCursor& c, int pos, int& sliceEnd, float& inc);
// The scalar renderer of one side over samples [from, to).
void renderCursor(SideCursor& c, float* buf, int from, int to);

// The vector renderers, same contract as renderOscillatorRange.
void renderOscillatorRangeSse2(OscillatorBlock& block, float* left, float* right, int from,
                               int to);
void renderOscillatorRangeAvx2(OscillatorBlock& block, float* left, float* right, int from,
                               int to);

}  // namespace synth_a
