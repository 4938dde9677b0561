// A channel's effect chain in its fixed order — chorus, phaser, distortion,
// delay, reverb, equaliser — each run only while its switch is on, in place on
// the channel's 256-sample block with the settings of the channel's effect
// program. Memories live per channel, so tails go on after the voices stop;
// switching an effect off freezes its memories until it is switched on again.
#pragma once

#include "synth_a/engine/effects/Chorus.h"
#include "synth_a/engine/effects/Delay.h"
#include "synth_a/engine/effects/Distortion.h"
#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/effects/Equaliser.h"
#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Parameters.h"
#include "synth_a/engine/effects/Phaser.h"
#include "synth_a/engine/effects/Reverb.h"

namespace synth_a {

// The chain's settings for one block, read at its start, so that the block can
// be run in pieces.
struct EffectChainBlock {
    bool chorusOn, phaserOn, distortionOn, delayOn, reverbOn, equaliserOn;
    int sampleRate;
    ChorusBlock chorus;
    PhaserBlock phaser;
    DistortionBlock distortion;
    DelayBlock delay;
    ReverbBlock reverb;
};

struct ChannelEffectMemories {
    ChorusState chorus;
    PhaserState phaser;
    DistortionHold distortion;
    DelayState delay;
    ReverbLines reverb;
    EqualiserState equaliser;
    EffectChainBlock block;
};

struct ProgramEffectUnits {
    PhaserUnit phaser;
    DistortionShaper shaper;
    ReverbUnit reverb;
};

// Off the audio thread. create allocates the reverb lines (with room for every
// rate they support); size allocates the chorus and delay lines and sets the
// reverb's lengths for a sample rate (call it at channel creation and at every
// sample-rate change so that rendering never allocates).
void createChannelEffectMemories(ChannelEffectMemories& memories);
void sizeChannelEffectMemories(ChannelEffectMemories& memories, int sampleRate);
void freeChannelEffectMemories(ChannelEffectMemories& memories);
void createProgramEffectUnits(ProgramEffectUnits& units);
void freeProgramEffectUnits(ProgramEffectUnits& units);

// Audio thread: at the start of a channel block, over samples [from, to) of the
// block buffers (in place, any number of pieces), and at the block end.
void startEffectChain(ChannelEffectMemories& memories, ProgramEffectUnits& units,
                      const ParameterSet& parameters, int sampleRate);
void runEffectChainRange(ChannelEffectMemories& memories, ProgramEffectUnits& units,
                         const LookupTables& tables, float* left, float* right, int from, int to);
void finishEffectChain(ChannelEffectMemories& memories);

// One whole block.
void runEffectChain(ChannelEffectMemories& memories, ProgramEffectUnits& units,
                    const ParameterSet& parameters, const LookupTables& tables, int sampleRate,
                    float* left, float* right);

}  // namespace synth_a
