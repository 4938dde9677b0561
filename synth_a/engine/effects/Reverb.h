// Stereo reverb of a channel: eight parallel damped feedback combs and four
// series all-passes per side at fixed lengths in samples (the right side 23
// samples longer), whatever the sample rate. The lines belong to the channel;
// the read/write positions and the comb damping memories belong to the program.
#pragma once

#include "Parameters.h"

namespace synth_a {

constexpr int kReverbCombs = 16;     // 8 left, then 8 right
constexpr int kReverbAllPasses = 8;  // 4 left, then 4 right

// Per channel: every line in one allocation, zero at creation.
struct ReverbLines {
    float* storage = nullptr;
    float* combs[kReverbCombs] = {};
    float* allPasses[kReverbAllPasses] = {};
};

// Per program.
struct ReverbUnit {
    int combPositions[kReverbCombs] = {};
    int allPassPositions[kReverbAllPasses] = {};
    float combStores[kReverbCombs] = {};  // low-pass (damping) memory of each comb
};

extern const int kReverbCombLengths[kReverbCombs];
extern const int kReverbAllPassLengths[kReverbAllPasses];

// Off the audio thread (channel creation).
void createReverbLines(ReverbLines& lines);
void clearReverbLines(ReverbLines& lines);
void freeReverbLines(ReverbLines& lines);

// Audio thread, once per channel block while "RevOn".
void runReverb(ReverbLines& lines, ReverbUnit& unit, const ParameterSet& parameters, float* left,
               float* right);

}  // namespace synth_a
