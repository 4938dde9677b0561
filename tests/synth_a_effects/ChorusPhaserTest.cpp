/*
 * Runs the chorus and the phaser block by block, through runBlocks, over clicks, ramps, sines and
 * constant input. The tests check echo timing, the range and period of the delay sweep, all-pass
 * energy and delay, DC gain and the numeric state left in the filters. Each fixture owns one
 * effect state and a default ParameterSet that each test changes. The chorus lines are sized for
 * the rate in SetUp and freed in TearDown, and runChorus also reads the fixture's Tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "synth_a/engine/effects/Chorus.h"
#include "EffectTestSupport.h"
#include "synth_a/engine/effects/Phaser.h"

namespace synth_a {
namespace {

using namespace test;

struct ChorusFixture : ::testing::Test {
    Tables tables;
    std::unique_ptr<ParameterSet> p = defaultParameters();
    ChorusState chorus;
    int rate = 44100;

    void SetUp() override { sizeChorusLines(chorus, rate); }
    void TearDown() override { freeChorusState(chorus); }

    Stereo run(Stereo in) {
        return runBlocks(std::move(in), [&](float* l, float* r) {
            runChorus(chorus, *p, *tables.tables, rate, l, r);
        });
    }
};

TEST_F(ChorusFixture, EqualDelaysGiveOneFixedEcho) {
    p->setReal(param::ChorusMinDelay, 10.f);
    p->setReal(param::ChorusMaxDelay, 10.f);
    p->setReal(param::ChorusGain, 0.8f);
    const Stereo out = run(click(4096, 1000));
    for (size_t i = 0; i < out.left.size(); ++i) {
        // 10 ms at 44.1 kHz is 441 samples. The dry click stays at 1000 and a single echo at gain
        // 0.8 lands at 1441, identically in both channels.
        const float expected = i == 1000 ? 1.f : i == 1441 ? 0.8f : 0.f;
        ASSERT_FLOAT_EQ(out.left[i], expected) << i;
        ASSERT_FLOAT_EQ(out.right[i], expected) << i;
    }
}

// A slow ramp in, gain 1: out - in is the input of m samples ago, which gives
// the delay m of every sample.
TEST_F(ChorusFixture, DelaySweepsBetweenMinimumAndMaximumAtHalfTheRate) {
    p->setReal(param::ChorusMinDelay, 5.f);
    p->setReal(param::ChorusMaxDelay, 15.f);
    p->setReal(param::ChorusGain, 1.f);
    p->setReal(param::ChorusRateLeft, 2.f);
    p->setReal(param::ChorusRateRight, 4.f);
    constexpr float kScale = 1e-6f;
    Stereo in = silence(3 * 44100);
    for (size_t i = 0; i < in.left.size(); ++i) in.left[i] = in.right[i] = kScale * static_cast<float>(i);
    const Stereo out = run(in);
    // delayAt divides the output's extra by kScale to get the echoed sample index, and subtracting
    // that from i gives the delay rounded to whole samples.
    auto delayAt = [&](const std::vector<float>& y, size_t i) {
        const double echoed = (static_cast<double>(y[i]) - in.left[i]) / kScale;
        return static_cast<long>(std::lround(static_cast<double>(i) - echoed));
    };
    long lo = 1 << 20, hi = 0;
    // Samples 1000 to 45099 skip the start and cover one full left period. Rate 2 repeats every
    // second and rate 4 every half second, so the sweep runs at half the set rate.
    for (size_t i = 1000; i < 45100; ++i) {
        const long m = delayAt(out.left, i);
        lo = std::min(lo, m);
        hi = std::max(hi, m);
        ASSERT_EQ(m, delayAt(out.left, i + 44100)) << "left repeats every second, at " << i;
        ASSERT_EQ(delayAt(out.right, i), delayAt(out.right, i + 22050)) << "right every half second";
    }
    // 5 ms is 220.5 samples and 15 ms is 661.5, so the rounded extremes fall within one sample of
    // these.
    EXPECT_NEAR(lo, 220, 1);  // 5 ms
    EXPECT_NEAR(hi, 661, 1);  // 15 ms
    // Half a period apart the left delay is far from where it was.
    EXPECT_GT(std::abs(delayAt(out.left, 11025 + 1000) - delayAt(out.left, 33075 + 1000)), 300);
}

TEST_F(ChorusFixture, ShorterDelayAfterLongerKeepsPlayingInsideTheLine) {
    p->setReal(param::ChorusMinDelay, 50.f);
    p->setReal(param::ChorusMaxDelay, 50.f);
    // A 50 ms delay runs first. Switching to 5–6 ms must keep reading inside the line, which is
    // checked by finite output and by positionLeft not passing wrapLength.
    run(sine(5000, 300.f, 44100.f, 0.5f));
    p->setReal(param::ChorusMinDelay, 5.f);
    p->setReal(param::ChorusMaxDelay, 6.f);
    const Stereo out = run(sine(5000, 300.f, 44100.f, 0.5f));
    EXPECT_TRUE(allFinite(out.left));
    EXPECT_LE(chorus.positionLeft, chorus.wrapLength);
}

struct PhaserFixture : ::testing::Test {
    std::unique_ptr<ParameterSet> p = defaultParameters();
    PhaserState phaser;
    PhaserUnit unit;

    Stereo run(Stereo in) {
        return runBlocks(std::move(in), [&](float* l, float* r) { runPhaser(phaser, unit, *p, 44100, l, r); });
    }
};

// With rate 0 the coefficient stays at the sweep's centre d = (440 + 1600) / 2 /
// 22050; twelve first-order all-passes then delay DC by 12 / d samples.
TEST_F(PhaserFixture, WithoutFeedbackItIsTheTwelveStageAllPass) {
    p->setReal(param::PhaserRate, 0.f);
    p->setReal(param::PhaserFeedback, 0.f);
    const Stereo out = run(click(16384, 0));
    double energy = 0, sum = 0, moment = 0;
    for (size_t i = 0; i < out.left.size(); ++i) {
        energy += out.left[i] * out.left[i];
        sum += out.left[i];
        moment += static_cast<double>(i) * out.left[i];
        // With the sweep stopped both channels use the same coefficient, so they match exactly.
        ASSERT_EQ(out.left[i], out.right[i]);
    }
    // d = 1020 / 22050 ≈ 0.0463, so the response's centre of mass, moment / sum, should sit at 12
    // / d ≈ 259 samples.
    const double d = 1020.0 / 22050.0;
    EXPECT_NEAR(energy, 1.0, 1e-4);  // all-pass: the impulse's energy is kept
    EXPECT_NEAR(sum, 1.0, 1e-4);     // unit gain at DC
    EXPECT_NEAR(moment / sum, 12.0 / d, 0.5);
}

TEST_F(PhaserFixture, FeedbackRaisesTheGainAtDc) {
    p->setReal(param::PhaserRate, 0.f);
    p->setReal(param::PhaserFeedback, 0.7f);
    Stereo in = silence(64 * kBlockSize);
    std::fill(in.left.begin(), in.left.end(), 0.1f);
    std::fill(in.right.begin(), in.right.end(), 0.1f);
    const Stereo out = run(in);
    // Constant input 0.1 with feedback 0.7 settles at 0.1 / (1 - 0.7) ≈ 0.333; 64 blocks give it
    // time to settle.
    EXPECT_NEAR(out.left.back(), 0.1 / (1.0 - 0.7), 1e-4);
}

TEST_F(PhaserFixture, SweepingStaysFiniteAndLeavesNoDenormals) {
    p->setReal(param::PhaserRate, 10.f);
    p->setReal(param::PhaserFeedback, 0.95f);
    Stereo in = sine(44100, 700.f, 44100.f, 0.8f);
    // One second of sine and then nine seconds of silence, so the stages decay toward zero; each
    // one must end exactly zero or as a normal float.
    in.left.resize(10 * 44100, 0.f);
    in.right.resize(10 * 44100, 0.f);
    const Stereo out = run(in);
    EXPECT_TRUE(allFinite(out.left));
    EXPECT_TRUE(allFinite(out.right));
    for (float z : phaser.stagesLeft) EXPECT_TRUE(z == 0.f || std::fpclassify(z) == FP_NORMAL);
    // The phase stays below 2π, so it wraps around instead of growing without bound.
    EXPECT_LT(unit.phase, 6.28318f);
}

}  // namespace
}  // namespace synth_a
