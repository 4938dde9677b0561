// Stereo chorus of a channel: two modulated delay lines (one per side) whose
// delay swings between "CSMinDl" and "CSMaxDl" at half the "CSRateL"/"CSRateR"
// frequency; the delayed copy, scaled by "CSGain", is added to the dry signal.
#pragma once

#include <cstdint>

#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

struct ChorusState {
    float* left = nullptr;
    float* right = nullptr;
    int allocated = 0;   // samples allocated per line
    int capacity = 0;    // samples in use: half the sample rate last run at
    int wrapLength = 0;  // samples of the longest delay; the write positions wrap here
    int positionLeft = 0;
    int positionRight = 0;
    int64_t counter = 0;  // samples since creation; drives the modulation
};

// Off the audio thread (sample-rate change, channel creation): makes the lines
// hold half a second at sampleRate so that runChorus never allocates.
void sizeChorusLines(ChorusState& chorus, int sampleRate);
void resetChorusState(ChorusState& chorus);  // silent lines, positions and counter 0
void freeChorusState(ChorusState& chorus);

// A block's settings, read at its start.
struct ChorusBlock {
    float lowMs;
    float rangeMs;
    float gain;
    float sampleRate;
    float rateLeft;
    float rateRight;
    int64_t counter;  // the counter at the block start
};

// Audio thread, at the start of each channel block while "CSOn".
ChorusBlock startChorus(ChorusState& chorus, const ParameterSet& parameters, int sampleRate);
// Samples [from, to) of the block buffers left/right, in place.
void runChorusRange(ChorusState& chorus, const ChorusBlock& block, const LookupTables& tables,
                    float* left, float* right, int from, int to);

// One whole block.
void runChorus(ChorusState& chorus, const ParameterSet& parameters, const LookupTables& tables,
               int sampleRate, float* left, float* right);

}  // namespace synth_a
