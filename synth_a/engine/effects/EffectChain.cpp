/*
 * Runs a channel's six effects over a block and manages their memory. startEffectChain stores each
 * switch and each effect's settings in the channel's EffectChainBlock. runEffectChainRange replays
 * them over any piece of the block, and finishEffectChain ends the block. Memories are per channel
 * and units are per program, so program state such as the phaser phase and the reverb positions
 * advances each time any channel runs that program.
 */
#include "synth_a/engine/effects/EffectChain.h"

namespace synth_a {

void createChannelEffectMemories(ChannelEffectMemories& m) {
    m = ChannelEffectMemories{};
    createReverbLines(m.reverb);
}

void sizeChannelEffectMemories(ChannelEffectMemories& m, int sampleRate) {
    sizeChorusLines(m.chorus, sampleRate);
    sizeDelayLines(m.delay, sampleRate);
    sizeReverbLines(m.reverb, sampleRate);
}

void freeChannelEffectMemories(ChannelEffectMemories& m) {
    freeChorusState(m.chorus);
    freeDelayState(m.delay);
    freeReverbLines(m.reverb);
}

void createProgramEffectUnits(ProgramEffectUnits& u) {
    u = ProgramEffectUnits{};
    createDistortionShaper(u.shaper);
}

void freeProgramEffectUnits(ProgramEffectUnits& u) { freeDistortionShaper(u.shaper); }

void startEffectChain(ChannelEffectMemories& m, ProgramEffectUnits& u, const ParameterSet& p,
                      int sampleRate) {
    EffectChainBlock& b = m.block;
    b.sampleRate = sampleRate;
    // The switches are read once here and kept in the block, so every piece and the finish step
    // see the same set even if a parameter changes mid-block.
    b.chorusOn = p.integer(param::ChorusOn) != 0;
    b.phaserOn = p.integer(param::PhaserOn) != 0;
    b.distortionOn = p.integer(param::DistortionOn) != 0;
    b.delayOn = p.integer(param::DelayOn) != 0;
    b.reverbOn = p.integer(param::ReverbOn) != 0;
    b.equaliserOn = p.integer(param::EqualiserOn) != 0;
    if (b.chorusOn) b.chorus = startChorus(m.chorus, p, sampleRate);
    if (b.phaserOn) b.phaser = startPhaser(p, sampleRate);
    if (b.distortionOn) b.distortion = startDistortion(u.shaper, p, sampleRate);
    if (b.delayOn) b.delay = startDelay(m.delay, p, sampleRate);
    if (b.reverbOn) b.reverb = startReverb(p);
    // The equaliser keeps its coefficients in its own state, not in the block, which is why the
    // block stores the sample rate for its range and finish calls.
    if (b.equaliserOn) startEqualiser(m.equaliser, p, sampleRate);
}

void runEffectChainRange(ChannelEffectMemories& m, ProgramEffectUnits& u,
                         const LookupTables& tables, float* left, float* right, int from, int to) {
    const EffectChainBlock& b = m.block;
    if (b.chorusOn) runChorusRange(m.chorus, b.chorus, tables, left, right, from, to);
    if (b.phaserOn) runPhaserRange(m.phaser, u.phaser, b.phaser, left, right, from, to);
    if (b.distortionOn) runDistortionRange(m.distortion, u.shaper, b.distortion, left, right, from, to);
    if (b.delayOn) runDelayRange(m.delay, b.delay, left, right, from, to);
    if (b.reverbOn) runReverbRange(m.reverb, u.reverb, b.reverb, left, right, from, to);
    if (b.equaliserOn) runEqualiserRange(m.equaliser, b.sampleRate, left, right, from, to);
}

void finishEffectChain(ChannelEffectMemories& m) {
    if (m.block.phaserOn) finishPhaser(m.phaser);
    // Only the phaser and the equaliser have a finish step. It tests the flags stored at the
    // start, so it matches what was actually run.
    if (m.block.equaliserOn) finishEqualiser(m.equaliser, m.block.sampleRate);
}

void runEffectChain(ChannelEffectMemories& m, ProgramEffectUnits& u, const ParameterSet& p,
                    const LookupTables& tables, int sampleRate, float* left, float* right) {
    startEffectChain(m, u, p, sampleRate);
    runEffectChainRange(m, u, tables, left, right, 0, kBlockSize);
    finishEffectChain(m);
}

}  // namespace synth_a
