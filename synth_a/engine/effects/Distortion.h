// Multi-mode distortion of a channel: hard clip, tanh or sine folding with
// sample-and-hold rate reduction and quantisation to "DistBitD" levels, or (kind
// 0.75 and above) a power-law shaper read from a per-program table.
#pragma once

#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr int kShaperSize = 32768;

// Per program: the power-law table and the settings it was built for.
struct DistortionShaper {
    float* table = nullptr;  // kShaperSize entries
    float exponent = 0.f;
    float gain = 0.f;
    bool built = false;
};

// Per channel: the sample-and-hold memory. The counter counts samples at 44.1 kHz
// (whole steps there, 44100 / rate elsewhere), so the hold lasts the same time at
// every sample rate.
struct DistortionHold {
    float left = 0.f;
    float right = 0.f;
    float counter = 0.f;
};

// Off the audio thread (program creation). The table's pages stay untouched until
// a program first uses the power-law kind.
void createDistortionShaper(DistortionShaper& shaper);
void freeDistortionShaper(DistortionShaper& shaper);
void resetDistortionHold(DistortionHold& hold);

// A block's settings, read at its start.
struct DistortionBlock {
    float exponent;    // 1 - "DistBitD"
    float levels;      // quantisation steps per unit
    float gain;        // drive, 17..33
    float holdLength;  // in samples at 44.1 kHz
    float holdStep;    // one sample in samples at 44.1 kHz: 44100 / rate
    float kind;
};

// Audio thread while "DistOn". The block start rebuilds the program's table
// (32768 powers) when the power-law kind meets new settings; then samples
// [from, to) of the block buffers are shaped in place.
DistortionBlock startDistortion(DistortionShaper& shaper, const ParameterSet& parameters,
                                int sampleRate);
void runDistortionRange(DistortionHold& hold, const DistortionShaper& shaper,
                        const DistortionBlock& block, float* left, float* right, int from, int to);

// One whole block.
void runDistortion(DistortionHold& hold, DistortionShaper& shaper, const ParameterSet& parameters,
                   int sampleRate, float* left, float* right);

}  // namespace synth_a
