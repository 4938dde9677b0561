// Stereo reverb of a channel: eight parallel damped feedback combs and four
// series all-passes per side, tuned in samples at 44.1 kHz (the right side 23
// samples longer) and scaled to the same durations at other sample rates. The
// lines belong to the channel; the read/write positions and the comb damping
// memories belong to the program.
#pragma once

#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr int kReverbCombs = 16;     // 8 left, then 8 right
constexpr int kReverbAllPasses = 8;  // 4 left, then 4 right

// Highest sample rate the lines have room for; above it they keep these lengths.
constexpr int kReverbLongestRate = 192000;

// Per channel: every line in one allocation with room for kReverbLongestRate,
// zero at creation; the lengths in use follow the sample rate.
struct ReverbLines {
    float* storage = nullptr;
    float* combs[kReverbCombs] = {};
    float* allPasses[kReverbAllPasses] = {};
    int combLengths[kReverbCombs] = {};
    int allPassLengths[kReverbAllPasses] = {};
};

// Per program.
struct ReverbUnit {
    int combPositions[kReverbCombs] = {};
    int allPassPositions[kReverbAllPasses] = {};
    float combStores[kReverbCombs] = {};  // low-pass (damping) memory of each comb
};

// Lengths at 44.1 kHz.
extern const int kReverbCombLengths[kReverbCombs];
extern const int kReverbAllPassLengths[kReverbAllPasses];

// A length tuned at 44.1 kHz for another sample rate (the same at 44.1 kHz).
int reverbLengthAt(int length44k, int sampleRate);

// Off the audio thread (channel creation); the lines start with the 44.1 kHz
// lengths.
void createReverbLines(ReverbLines& lines);
// Off the audio thread: line lengths for a new sample rate. Never allocates.
void sizeReverbLines(ReverbLines& lines, int sampleRate);
void clearReverbLines(ReverbLines& lines);
void freeReverbLines(ReverbLines& lines);

// A block's settings, read at its start.
struct ReverbBlock {
    float feedback;
    float damp1;
    float damp2;
    float wet1;
    float wet2;
    float dry;
};

// Audio thread while "RevOn": at the block start, then over samples [from, to)
// of the block buffers, in place.
ReverbBlock startReverb(const ParameterSet& parameters);
void runReverbRange(ReverbLines& lines, ReverbUnit& unit, const ReverbBlock& block, float* left,
                    float* right, int from, int to);

// One whole block.
void runReverb(ReverbLines& lines, ReverbUnit& unit, const ParameterSet& parameters, float* left,
               float* right);

}  // namespace synth_a
