/*
 * createProgram gives a program an empty name, all-zero norms, no glide memory and its own noise
 * and effect units; freeProgram releases both units.
 */
#include "synth_a/engine/Program.h"

#include "synth_a/engine/ChannelEffects.h"

namespace synth_a {

void createProgram(Program& program) {
    program.name[0] = '\0';
    resetParameterSet(program.parameters);
    createNoiseSource(program.noise);
    for (float& f : program.lastFrequency) f = -1.f;
    program.effects = createProgramEffectState();
}

void freeProgram(Program& program) {
    freeNoiseSource(program.noise);
    freeProgramEffectState(program.effects);
    program.effects = nullptr;
}

}  // namespace synth_a
