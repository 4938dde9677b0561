// The engine's side of the channel effect chain: the opaque records are the
// chain's channel memories and program units (synth_a/engine/effects).
#include "synth_a/engine/ChannelEffects.h"

#include "synth_a/engine/effects/EffectChain.h"

namespace synth_a {

// These give the header's opaque types their definitions, each wrapping one effect-chain record.
struct ChannelEffectState {
    ChannelEffectMemories memories;
};
struct ProgramEffectState {
    ProgramEffectUnits units;
};

// Allocated with new, the memories are initialised before the pointer is returned; pair each
// create with the matching free.
ChannelEffectState* createChannelEffectState() {
    auto* state = new ChannelEffectState;
    createChannelEffectMemories(state->memories);
    return state;
}

// Null does nothing; otherwise the memories are released before the record is deleted.
void freeChannelEffectState(ChannelEffectState* state) {
    if (!state) return;
    freeChannelEffectMemories(state->memories);
    delete state;
}

ProgramEffectState* createProgramEffectState() {
    auto* state = new ProgramEffectState;
    createProgramEffectUnits(state->units);
    return state;
}

void freeProgramEffectState(ProgramEffectState* state) {
    if (!state) return;
    freeProgramEffectUnits(state->units);
    delete state;
}

void prepareChannelEffects(ChannelEffectState& channel, int sampleRate) {
    sizeChannelEffectMemories(channel.memories, sampleRate);
}

// Call once per block before any runChannelEffectsRange; finishChannelEffects must follow the last
// piece.
void startChannelEffects(ChannelEffectState& channel, ProgramEffectState& programUnits,
                         const ParameterSet& parameters, int sampleRate) {
    startEffectChain(channel.memories, programUnits.units, parameters, sampleRate);
}

void runChannelEffectsRange(ChannelEffectState& channel, ProgramEffectState& programUnits,
                            const LookupTables& tables, float* left, float* right, int from,
                            int to) {
    // The from and to values index into the block buffers, so the pointers stay at the block
    // start.
    runEffectChainRange(channel.memories, programUnits.units, tables, left, right, from, to);
}

void finishChannelEffects(ChannelEffectState& channel) { finishEffectChain(channel.memories); }

// One call per whole block: it takes the parameters and sample rate directly instead of going
// through start, range and finish.
void runChannelEffects(ChannelEffectState& channel, ProgramEffectState& programUnits,
                       const ParameterSet& parameters, const LookupTables& tables, int sampleRate,
                       float* left, float* right) {
    runEffectChain(channel.memories, programUnits.units, parameters, tables, sampleRate, left,
                   right);
}

}  // namespace synth_a
