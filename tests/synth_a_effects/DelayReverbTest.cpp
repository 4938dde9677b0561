/*
 * Runs the delay and the reverb block by block over clicks and sines. The tests check echo
 * positions and levels, settings that pass the input through, line sizes after time and rate
 * changes, the start and decay of the tail, and stereo width. DelayFixture sizes the delay lines
 * for its rate in SetUp and frees them in TearDown. ReverbFixture creates and frees its lines the
 * same way, while the reverb's filter stores live in ReverbUnit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "synth_a/engine/effects/Delay.h"
#include "EffectTestSupport.h"
#include "synth_a/engine/effects/Reverb.h"

namespace synth_a {
namespace {

using namespace test;

struct DelayFixture : ::testing::Test {
    std::unique_ptr<ParameterSet> p = defaultParameters();
    DelayState delay;
    int rate = 44100;

    void SetUp() override { sizeDelayLines(delay, rate); }
    void TearDown() override { freeDelayState(delay); }

    Stereo run(Stereo in) {
        return runBlocks(std::move(in), [&](float* l, float* r) { runDelay(delay, *p, rate, l, r); });
    }
};

// Echoes of a click at sample 0: (sample, level) pairs; everything else silent.
void expectEchoes(const std::vector<float>& y, std::initializer_list<std::pair<size_t, float>> echoes) {
    // Counts the samples whose expected level is nonzero, so the final check fails if a listed
    // echo lies beyond the signal.
    size_t next = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        float expected = 0.f;
        for (const auto& [at, level] : echoes)
            if (at == i) expected = level;
        if (expected != 0.f) ++next;
        ASSERT_FLOAT_EQ(y[i], expected) << i;
    }
    EXPECT_EQ(next, echoes.size());
}

TEST_F(DelayFixture, FirstEchoAtLengthMinusOneThenEveryLength) {
    // 500 ms at 44.1 kHz is 22050 samples. The dry click is at 0, the first echo at 22049 and then
    // one every 22050 samples, each halved by decay 0.5.
    p->setReal(param::DelayLeft, 500.f);   // 22050 samples
    p->setReal(param::DelayRight, 100.f);  // 4410 samples
    p->setReal(param::DelayDecay, 0.5f);
    const Stereo out = run(click(3 * 22050, 0));
    expectEchoes(out.left, {{0, 1.f}, {22049, 0.5f}, {44099, 0.25f}, {66149, 0.125f}});
    // Right: 100 ms is 4410 samples, so the echoes fall at 4409 and 8819.
    EXPECT_FLOAT_EQ(out.right[4409], 0.5f);
    EXPECT_FLOAT_EQ(out.right[4409 + 4410], 0.25f);
}

TEST_F(DelayFixture, DecayZeroPassesTheInput) {
    p->setReal(param::DelayDecay, 0.f);
    const Stereo in = sine(30000, 330.f, 44100.f, 0.7f);
    const Stereo out = run(in);
    // Exact equality: with decay 0 nothing is added to the dry signal.
    for (size_t i = 0; i < in.left.size(); ++i) ASSERT_EQ(out.left[i], in.left[i]) << i;
}

TEST_F(DelayFixture, ZeroLengthEchoesAtOnce) {
    p->setReal(param::DelayLeft, 0.f);
    p->setReal(param::DelayDecay, 0.5f);
    // With length 0 the line is empty at the click: 1 + (0 + 1) * 0.5 = 1.5. The 0.5 stored comes
    // back on the next sample as (0.5 + 0) * 0.5 = 0.25.
    const Stereo out = run(click(512, 10));
    EXPECT_FLOAT_EQ(out.left[10], 1.5f);  // x + (line + x) decay
    EXPECT_FLOAT_EQ(out.left[11], 0.25f);
}

TEST_F(DelayFixture, ShorterTimeAndNewRateKeepInsideTheLines) {
    p->setReal(param::DelayLeft, 1000.f);
    run(sine(30000, 330.f, 44100.f, 0.7f));
    // Cutting the time from 1000 ms to 10 ms must not leave the read position outside the line.
    p->setReal(param::DelayLeft, 10.f);
    Stereo out = run(sine(30000, 330.f, 44100.f, 0.7f));
    EXPECT_TRUE(allFinite(out.left));
    // A higher rate than the lines were sized for grows them on first use.
    rate = 96000;
    p->setReal(param::DelayLeft, 1000.f);
    out = run(click(200000, 0));
    // The lines grow to four seconds at the new rate, 384000 samples. 1000 ms at 96 kHz puts the
    // first echo at 95999, at the default decay.
    EXPECT_EQ(delay.capacity, 4 * 96000);
    EXPECT_FLOAT_EQ(out.left[95999], 0.3f);  // default decay
}

struct ReverbFixture : ::testing::Test {
    std::unique_ptr<ParameterSet> p = defaultParameters();
    ReverbLines lines;
    ReverbUnit unit;

    void SetUp() override { createReverbLines(lines); }
    void TearDown() override { freeReverbLines(lines); }

    Stereo run(Stereo in) {
        return runBlocks(std::move(in), [&](float* l, float* r) { runReverb(lines, unit, *p, l, r); });
    }
};

TEST_F(ReverbFixture, WetZeroDryHalfReturnsTheInput) {
    p->setReal(param::ReverbWet, 0.f);
    // Wet 0 with dry 0.5 must return each input sample exactly unchanged.
    p->setReal(param::ReverbDry, 0.5f);
    Stereo in = sine(20000, 220.f, 44100.f, 0.9f);
    // Every third right sample is overwritten so that the channels differ and each side must pass
    // its own input.
    for (size_t i = 0; i < in.right.size(); i += 3) in.right[i] = -0.4f;
    const Stereo out = run(in);
    for (size_t i = 0; i < in.left.size(); ++i) {
        ASSERT_EQ(out.left[i], in.left[i]) << i;
        ASSERT_EQ(out.right[i], in.right[i]) << i;
    }
}

TEST_F(ReverbFixture, TailStartsAfterTheShortestCombAndDecays) {
    p->setReal(param::ReverbWet, 1.f);
    p->setReal(param::ReverbDry, 0.f);
    p->setReal(param::ReverbRoom, 0.5f);
    // Twenty seconds of output after one click give enough tail to compare its last five seconds
    // with its first second.
    const Stereo out = run(click(20 * 44100, 0));
    // The first echo leaves the shortest left comb (1116) after the first all-pass tap.
    for (size_t i = 0; i < 1116; ++i) ASSERT_EQ(out.left[i], 0.f) << i;
    EXPECT_GT(rms(out.left, 1116, 10000), 1e-4);
    // By 15–20 s the tail's RMS must fall below a thousandth of its first second's RMS.
    EXPECT_LT(rms(out.left, 15 * 44100, 20 * 44100), rms(out.left, 1116, 44100) * 1e-3);
    EXPECT_TRUE(allFinite(out.left));
    // Each comb store must end zero or normal, never subnormal.
    for (int c = 0; c < kReverbCombs; ++c)
        EXPECT_TRUE(unit.combStores[c] == 0.f || std::fpclassify(unit.combStores[c]) == FP_NORMAL);
}

// The right combs are 23 samples longer than the left ones, so the left side's
// reverb starts at 1116 and the right side's at 1139. Width 1 keeps each side's
// reverb to itself; below 1 the left reverb also feeds the right output.
TEST_F(ReverbFixture, FullWidthHasNoCrossfeed) {
    p->setReal(param::ReverbDry, 0.f);
    p->setReal(param::ReverbWidth, 1.f);
    const Stereo full = run(click(2048, 0));
    EXPECT_NE(full.left[1116], 0.f);
    for (size_t i = 0; i < 1139; ++i) ASSERT_EQ(full.right[i], 0.f) << i;
    EXPECT_NE(full.right[1139], 0.f);

    // Lines and unit are cleared so the width-0 run starts from silence, like the first run.
    clearReverbLines(lines);
    unit = ReverbUnit{};
    p->setReal(param::ReverbWidth, 0.f);
    const Stereo mono = run(click(2048, 0));
    // At width 0 the right output already sounds at 1116, the left combs' delay, and both outputs
    // match sample for sample.
    EXPECT_NE(mono.right[1116], 0.f);
    for (size_t i = 0; i < mono.left.size(); ++i) ASSERT_EQ(mono.left[i], mono.right[i]) << i;
}

}  // namespace
}  // namespace synth_a
