// The voice's comb filter: a short feedback delay (up to 5 ms) per channel with
// one shared read/write position. Lines are sized off the audio thread when the
// sample rate is set, so the audio thread never allocates: the engine's voices
// get theirs from the voice memory (VoiceMemory.h); a comb of its own (tests,
// tools) owns lines through growCombLines and freeCombState.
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

// Samples a line needs at sampleRate: 5 ms, at least one.
int combCapacityFor(int sampleRate);
// Lines owned elsewhere, capacity samples each (at least combCapacityFor the
// rate the comb runs at).
void attachCombLines(CombState& comb, float* left, float* right, int capacity);

// Lines of the comb's own: makes sure they hold 5 ms at sampleRate (new lines
// are zero); freeCombState releases them.
void freeCombState(CombState& comb);
void growCombLines(CombState& comb, int sampleRate);
void clearCombState(CombState& comb);  // lines to zero, position 0

// Once per block while the comb is on: the delay length from "CmbDelay" and its
// modulation selectors, limited to the lines' capacity.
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
