/*
 * Tests runEffectChain, which runs chorus, phaser, distortion, delay, reverb and equaliser on one
 * channel's audio block by block. The fixture holds the lookup tables for its whole lifetime. It
 * creates the channel memories, sizes them for the sample rate, and creates the program units in
 * SetUp, then frees them in TearDown. Sizing happens before any block is run, and the blocks
 * themselves must leave the line buffers where they are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "synth_a/engine/effects/EffectChain.h"
#include "EffectTestSupport.h"

namespace synth_a {
namespace {

using namespace test;

struct ChainFixture : ::testing::Test {
    Tables tables;
    std::unique_ptr<ParameterSet> p = defaultParameters();
    ChannelEffectMemories memories;
    ProgramEffectUnits units;
    int rate = 44100;

    void SetUp() override {
        createChannelEffectMemories(memories);
        // The delay and chorus lines get their length here, outside the block calls.
        sizeChannelEffectMemories(memories, rate);
        createProgramEffectUnits(units);
    }
    void TearDown() override {
        freeChannelEffectMemories(memories);
        freeProgramEffectUnits(units);
    }
    Stereo run(Stereo in) {
        return runBlocks(std::move(in), [&](float* l, float* r) {
            runEffectChain(memories, units, *p, *tables.tables, rate, l, r);
        });
    }
    // Turns all six effect switches on or off together.
    void switchAll(float on) {
        for (int i : {param::ChorusOn, param::PhaserOn, param::DistortionOn, param::DelayOn,
                      param::ReverbOn, param::EqualiserOn})
            p->setReal(i, on);
    }
};

// True only when every sample is a whole multiple of 0.5.
bool onHalfSteps(const std::vector<float>& y) {
    for (float v : y)
        if (v * 2.f != std::trunc(v * 2.f)) return false;
    return true;
}

TEST_F(ChainFixture, NothingSwitchedOnLeavesTheBlock) {
    switchAll(0.f);
    const Stereo in = sine(2048, 440.f, 44100.f, 0.5f);
    const Stereo out = run(in);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
}

// Distortion at bit depth 0 leaves only half steps; what runs before it is
// quantised, what runs after it is not.
TEST_F(ChainFixture, EffectsRunInTheirFixedOrder) {
    switchAll(0.f);
    p->setReal(param::DistortionOn, 1.f);
    // Rate 1 means no sample hold, so the result of quantisation shows directly.
    p->setReal(param::DistortionRate, 1.f);
    p->setReal(param::ChorusOn, 1.f);
    p->setReal(param::PhaserOn, 1.f);
    // Chorus and phaser are on together with distortion, and the output is still quantised, so
    // both run before distortion.
    EXPECT_TRUE(onHalfSteps(run(sine(8192, 440.f, 44100.f, 0.05f)).left));

    // Each later effect is switched on alone. The 6 dB band gives the equaliser something to
    // change, and each switch is turned back off before the next one is tried.
    for (int after : {param::DelayOn, param::ReverbOn, param::EqualiserOn}) {
        p->setReal(after, 1.f);
        p->setReal(param::Eq1000, 6.f);
        EXPECT_FALSE(onHalfSteps(run(sine(30000, 440.f, 44100.f, 0.05f)).left)) << after;
        p->setReal(after, 0.f);
    }
}

TEST_F(ChainFixture, SwitchingOffFreezesTheMemories) {
    switchAll(0.f);
    p->setReal(param::DelayOn, 1.f);
    p->setReal(param::DelayLeft, 500.f);
    p->setReal(param::DelayDecay, 0.5f);
    // The click enters the delay line at sample 0 of these 10240 samples.
    run(click(40 * kBlockSize, 0));  // 10240 samples into the line
    p->setReal(param::DelayOn, 0.f);
    // These 25600 samples pass while the delay is off and must not advance its line.
    run(silence(100 * kBlockSize));
    p->setReal(param::DelayOn, 1.f);
    const Stereo resumed = run(silence(20000));
    // The echo lands 22049 samples of on-time after the click, and 10240 of those were already
    // used. Its level 0.5 is the decay factor.
    EXPECT_FLOAT_EQ(resumed.left[22049 - 10240], 0.5f);
}

TEST_F(ChainFixture, AllSixOnAreAudibleFiniteAndRingOn) {
    switchAll(1.f);
    p->setReal(param::DistortionType, 0.3f);
    p->setReal(param::DistortionBitDepth, 0.8f);
    p->setReal(param::DistortionRate, 0.9f);
    p->setReal(param::Eq100, 3.f);
    p->setReal(param::Eq8000, -4.f);
    Stereo in = sine(44100, 220.f, 44100.f, 0.3f);
    // One second of sine is followed by two seconds of silence.
    in.left.resize(3 * 44100, 0.f);
    in.right.resize(3 * 44100, 0.f);
    const Stereo out = run(in);
    EXPECT_TRUE(allFinite(out.left));
    EXPECT_TRUE(allFinite(out.right));
    EXPECT_GT(rms(out.left, 0, 44100), 0.05);
    // Delay and reverb keep sounding after the input stops.
    EXPECT_GT(rms(out.left, 44100 + 4410, 2 * 44100), 1e-3);
}

TEST_F(ChainFixture, DelayAndChorusLinesAreSizedOutsideTheBlock) {
    // The delay line holds 4 seconds and the chorus line half a second at the sized rate.
    EXPECT_EQ(memories.delay.capacity, 4 * rate);
    EXPECT_EQ(memories.chorus.capacity, rate / 2);
    float* delayLine = memories.delay.left;
    float* chorusLine = memories.chorus.left;
    switchAll(1.f);
    run(sine(4096, 220.f, 44100.f, 0.3f));
    EXPECT_EQ(memories.delay.left, delayLine);
    EXPECT_EQ(memories.chorus.left, chorusLine);
    // A lower rate reuses the lines.
    sizeChannelEffectMemories(memories, 22050);
    EXPECT_EQ(memories.delay.left, delayLine);
    EXPECT_EQ(memories.delay.capacity, 4 * 22050);
}

}  // namespace
}  // namespace synth_a
