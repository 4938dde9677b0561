#include "EffectChain.h"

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

void runEffectChain(ChannelEffectMemories& m, ProgramEffectUnits& u, const ParameterSet& p,
                    const LookupTables& tables, int sampleRate, float* left, float* right) {
    if (p.integer(param::ChorusOn) != 0) runChorus(m.chorus, p, tables, sampleRate, left, right);
    if (p.integer(param::PhaserOn) != 0) runPhaser(m.phaser, u.phaser, p, sampleRate, left, right);
    if (p.integer(param::DistortionOn) != 0) runDistortion(m.distortion, u.shaper, p, sampleRate, left, right);
    if (p.integer(param::DelayOn) != 0) runDelay(m.delay, p, sampleRate, left, right);
    if (p.integer(param::ReverbOn) != 0) runReverb(m.reverb, u.reverb, p, left, right);
    if (p.integer(param::EqualiserOn) != 0) runEqualiser(m.equaliser, p, sampleRate, left, right);
}

}  // namespace synth_a
