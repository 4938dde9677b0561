// One program of synth A: its name, its parameter set and the units that keep
// program-wide state (the noise source, the effect units, the glide memory).
#pragma once

#include "synth_a/engine/NoiseSource.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

struct ProgramEffectState;  // defined by the channel effects

constexpr int kProgramCount = 128;
constexpr int kChannelCount = 16;
constexpr int kProgramNameSize = 24;

struct Program {
    char name[kProgramNameSize] = {};
    ParameterSet parameters;
    NoiseSource noise;
    float lastFrequency[kChannelCount];  // per MIDI channel, -1 = no note yet (glide start)
    ProgramEffectState* effects = nullptr;
};

// Empty name, every norm 0, no glide memory; takes the noise and effect units.
void createProgram(Program& program);
void freeProgram(Program& program);

}  // namespace synth_a
