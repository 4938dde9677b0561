// Seam between the voice engine and the channel effect chain (chorus, phaser,
// distortion, delay, reverb, equaliser). The engine starts the chain once per
// 256-sample channel block with the settings of the program whose voices it
// renders, and runs it over each piece of the block after mixing the voices.
//
// The effect records are opaque here: the effect implementation defines them
// and owns their memory. Everything that may allocate (creation, and sizing the
// delay lines for a sample rate) happens off the audio thread through the
// functions below.
#pragma once

#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

// Memories of one MIDI channel's effects; tails continue after the voices stop.
struct ChannelEffectState;
// Program-wide effect units (for example a shaper table built for the program's
// distortion settings, or a modulation phase).
struct ProgramEffectState;

ChannelEffectState* createChannelEffectState();
void freeChannelEffectState(ChannelEffectState* state);
ProgramEffectState* createProgramEffectState();
void freeProgramEffectState(ProgramEffectState* state);

// Called when the host sets the sample rate (not on the audio thread), for each
// channel, so that delay lines can be sized before the next render.
void prepareChannelEffects(ChannelEffectState& channel, int sampleRate);

// Audio thread: the block start reads the settings of every effect; the block
// is then run in pieces (samples [from, to) of the block buffers, in place),
// and the block end completes it.
void startChannelEffects(ChannelEffectState& channel, ProgramEffectState& programUnits,
                         const ParameterSet& parameters, int sampleRate);
void runChannelEffectsRange(ChannelEffectState& channel, ProgramEffectState& programUnits,
                            const LookupTables& tables, float* left, float* right, int from,
                            int to);
void finishChannelEffects(ChannelEffectState& channel);

// Audio thread, one whole block: runs every switched-on effect in place on
// left/right (256 samples each).
void runChannelEffects(ChannelEffectState& channel, ProgramEffectState& programUnits,
                       const ParameterSet& parameters, const LookupTables& tables, int sampleRate,
                       float* left, float* right);

}  // namespace synth_a
