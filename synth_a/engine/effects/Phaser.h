// Twelve-stage all-pass phaser with feedback. The sweep's rate and range are
// set in hertz for the actual sample rate, and its phase belongs to the program,
// so every channel playing the program moves the same sweep along.
#pragma once

#include "Parameters.h"

namespace synth_a {

constexpr int kPhaserStages = 12;

// Per channel.
struct PhaserState {
    float lastLeft = 0.f;  // last chain output of each side, fed back
    float lastRight = 0.f;
    float coefficient = 0.f;  // all-pass coefficient of the last sample
    float stagesLeft[kPhaserStages] = {};
    float stagesRight[kPhaserStages] = {};
};

// Per program.
struct PhaserUnit {
    float phase = 0.f;  // sweep phase in radians
};

void resetPhaserState(PhaserState& phaser);

// Audio thread, once per channel block while "PhasOn". The output is the wet
// chain alone (no dry mix).
void runPhaser(PhaserState& phaser, PhaserUnit& unit, const ParameterSet& parameters,
               int sampleRate, float* left, float* right);

}  // namespace synth_a
