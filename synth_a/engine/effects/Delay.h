// Stereo feedback delay of a channel with independent left and right times
// ("XDDelL", "XDDelR" in ms) and one decay ("XDDecay"). Each side's line is
// read one slot ahead of where it is written, so the first echo arrives one
// sample before the full delay time.
#pragma once

#include "synth_a/engine/Parameters.h"

namespace synth_a {

struct DelaySide {
    int write = 0;
    int read = 1;
};

struct DelayState {
    float* left = nullptr;
    float* right = nullptr;
    int allocated = 0;  // samples allocated per line
    int capacity = 0;   // samples in use: four seconds at the rate last run at
    DelaySide sideLeft;
    DelaySide sideRight;
};

// Off the audio thread (sample-rate change, channel creation): makes the lines
// hold four seconds at sampleRate so that runDelay never allocates.
void sizeDelayLines(DelayState& delay, int sampleRate);
void resetDelayState(DelayState& delay);  // silent lines, positions back to the start
void freeDelayState(DelayState& delay);

// A block's settings, read at its start.
struct DelayBlock {
    float decay;
    int lengthLeft;
    int lengthRight;
};

// Audio thread while "XDOn": at the block start, then over samples [from, to)
// of the block buffers, in place.
DelayBlock startDelay(DelayState& delay, const ParameterSet& parameters, int sampleRate);
void runDelayRange(DelayState& delay, const DelayBlock& block, float* left, float* right, int from,
                   int to);

// One whole block.
void runDelay(DelayState& delay, const ParameterSet& parameters, int sampleRate, float* left,
              float* right);

}  // namespace synth_a
