// Twelve-stage all-pass phaser with feedback. The sweep's rate and range are
// set in hertz for the actual sample rate, and its phase belongs to the program,
// so every channel playing the program moves the same sweep along.
#pragma once

#include "synth_a/engine/Parameters.h"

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

// A block's settings, read at its start.
struct PhaserBlock {
    float lowest;
    float highest;
    float feedback;
    float step;
};

// Audio thread while "PhasOn": at the block start, over samples [from, to) of
// the block buffers (in place; the output is the wet chain alone, no dry mix),
// and at the block end, which flushes the memories.
PhaserBlock startPhaser(const ParameterSet& parameters, int sampleRate);
void runPhaserRange(PhaserState& phaser, PhaserUnit& unit, const PhaserBlock& block, float* left,
                    float* right, int from, int to);
void finishPhaser(PhaserState& phaser);

// One whole block.
void runPhaser(PhaserState& phaser, PhaserUnit& unit, const ParameterSet& parameters,
               int sampleRate, float* left, float* right);

}  // namespace synth_a
