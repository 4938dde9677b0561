// The voice's comb filter: a short feedback delay (up to 5 ms) per channel with
// one shared read/write position. Lines are sized off the audio thread when the
// sample rate is set (see growCombLines), so the audio thread never allocates
// in the usual case.
#pragma once

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/Modulation.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

struct CombState {
    float* left = nullptr;
    float* right = nullptr;
    int capacity = 0;  // samples in each line
    int length = 0;    // current delay length in samples
    int position = 0;
};

void freeCombState(CombState& comb);
// Makes sure the lines hold 5 ms at sampleRate; new lines are zero.
void growCombLines(CombState& comb, int sampleRate);
void clearCombState(CombState& comb);  // lines to zero, position 0

// Once per block while the comb is on: the delay length from "CmbDelay" and its
// modulation selectors.
void updateCombLength(CombState& comb, const ParameterSet& parameters,
                      const Modulation& modulation, int sampleRate);

// "CmbFeedb" and "CmbMode", read once per block.
struct CombSettings {
    float feedback;
    float sign;  // +1 adds the delayed signal, -1 subtracts it
};
CombSettings readCombSettings(const ParameterSet& parameters);

// Serial: count samples in place. Parallel: adds the comb's output of in to
// left/right. A block may be run in pieces.
void runComb(CombState& comb, const CombSettings& settings, float* left, float* right,
             int count = kBlockSize);
void addComb(CombState& comb, const CombSettings& settings, const float* inLeft,
             const float* inRight, float* left, float* right, int count = kBlockSize);
// One whole block with the program's settings.
inline void runComb(CombState& comb, const ParameterSet& parameters, float* left, float* right) {
    runComb(comb, readCombSettings(parameters), left, right);
}

}  // namespace synth_a
