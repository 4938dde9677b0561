/*
 * Tests the Phaser on a test source, one sample per process call: feedback 0 as an exact bypass
 * that also stops the sweep, one sweep per LFO period between 440 and 1600 Hz as fractions of
 * Nyquist, a restart on a sync message, sweep limits recomputed once rate or feedback is written
 * after a sample-rate change, energy kept through the all-pass chain, and a tail that ends in
 * exact zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectsTestSupport.h"
#include "synth_b/modules/Phaser.h"

namespace synth_b::test {
namespace {

// A phaser on a test source, run through the process loop.
struct PhaserRig {
    RatedContext ctx;
    Source source{&ctx};
    OutputPort* in = source.signal("sig");
    Phaser phaser{&source};

    explicit PhaserRig(int rate = 44100) : ctx(rate) {}

    std::vector<float> run(const std::vector<float>& input) {
        std::vector<float> out;
        for (float x : input) {
            in->value = x;
            ctx.process(1);
            out.push_back(phaser.getOutput(0)->value);
        }
        return out;
    }
};

TEST(Phaser, FeedbackZeroPassesTheInputExactlyAndHoldsTheSweep) {
    PhaserRig rig;
    // After 5000 samples the phase is no longer 0, so an unchanged phase later shows that the
    // sweep was held.
    rig.run(noise(5000));  // leave the sweep and the stages somewhere
    float phase = rig.phaser.lfoPhase();
    ASSERT_NE(phase, 0.0f);

    rig.phaser.setInput("feedback", 0.0f);
    std::vector<float> input = noise(1000, 99);
    // A denormal input must also come out bit for bit.
    input[10] = 1e-40f;  // untouched, even a denormal
    EXPECT_EQ(rig.run(input), input);
    EXPECT_EQ(rig.phaser.lfoPhase(), phase);
}

TEST(Phaser, SweepsOncePerLfoPeriodBetween440And1600Hz) {
    struct Case {
        int sampleRate;
        float rate;
    };
    for (Case c : {Case{44100, 0.5f}, Case{48000, 0.5f}, Case{44100, 3.0f}}) {
        PhaserRig rig(c.sampleRate);
        rig.phaser.setInput("rate", c.rate);
        const double nyquist = c.sampleRate / 2.0;
        const double expectedPeriod = c.sampleRate / double(c.rate);
        float lowest = 1.0f, highest = 0.0f;
        std::vector<long> wraps;
        float previous = rig.phaser.lfoPhase();
        // The loop covers 2.5 periods (220,500 samples for 0.5 Hz at 44.1 kHz), so exactly two
        // wraps fall inside it; a wrap shows up as the phase dropping below its previous value.
        for (long n = 0; n < long(expectedPeriod * 2.5); ++n) {
            lowest = std::min(lowest, rig.phaser.sweepValue());
            highest = std::max(highest, rig.phaser.sweepValue());
            rig.ctx.process(1);
            if (rig.phaser.lfoPhase() < previous) wraps.push_back(n);
            previous = rig.phaser.lfoPhase();
        }
        ASSERT_EQ(wraps.size(), 2u) << "rate " << c.rate << " at " << c.sampleRate;
        EXPECT_NEAR(double(wraps[1] - wraps[0]), expectedPeriod, expectedPeriod * 0.005);
        // At 44.1 kHz the lowest sweep is 440 / 22050, about 0.01995.
        EXPECT_NEAR(lowest, 440.0 / nyquist, 1e-5);
        EXPECT_NEAR(highest, 1600.0 / nyquist, 1e-5);
    }
}

TEST(Phaser, LfoSyncRestartsTheSweepAtItsMiddleRising) {
    PhaserRig rig;
    Source envelope(&rig.ctx);
    OutputPort* announce = envelope.message("effect_sync0");
    ASSERT_TRUE(connect(&rig.phaser, &envelope, "effect_sync0", "lfosync"));
    rig.run(std::vector<float>(30000, 0.1f));
    // Thirty thousand samples move the phase well past 1, so the reset to 0 that follows is
    // visible.
    ASSERT_GT(rig.phaser.lfoPhase(), 1.0f);

    emit(announce, 1.0f);
    EXPECT_EQ(rig.phaser.lfoPhase(), 0.0f);
    float middle = (rig.phaser.lowestSweep() + rig.phaser.highestSweep()) * 0.5f;
    EXPECT_FLOAT_EQ(rig.phaser.sweepValue(), middle);
    rig.ctx.process(1);
    // A single step after the restart must move the sweep up from the middle, not down.
    EXPECT_GT(rig.phaser.sweepValue(), middle);
}

TEST(Phaser, RateAndFeedbackRecomputeTheSweepForTheCurrentSampleRate) {
    for (const char* input : {"rate", "feedback"}) {
        PhaserRig rig(44100);
        rig.ctx.setSampleRate(48000);
        // The sample-rate change alone leaves the sweep limits at 44.1 kHz values; they change
        // only when rate or feedback is written.
        EXPECT_FLOAT_EQ(rig.phaser.lowestSweep(), 440.0f / 22050.0f) << "kept until written";
        rig.phaser.setInput(input, 0.5f);
        EXPECT_FLOAT_EQ(rig.phaser.lowestSweep(), 440.0f / 24000.0f) << input;
        EXPECT_FLOAT_EQ(rig.phaser.highestSweep(), 1600.0f / 24000.0f) << input;
        // The phase step is rate / sampleRate * 2π: 0.5 / 48000 * 6.2831855.
        EXPECT_FLOAT_EQ(rig.phaser.phaseIncrement(), 0.5f / 48000.0f * 6.2831855f) << input;
    }
}

// With next to no feedback the chain is a pure all-pass: an impulse keeps its
// energy while it is spread out in time.
TEST(Phaser, ChainWithoutFeedbackKeepsTheEnergyOfAnImpulse) {
    PhaserRig rig;
    // A tiny nonzero feedback is used instead of 0, because feedback 0 is the exact bypass of the
    // first test.
    rig.phaser.setInput("feedback", 1e-30f);
    std::vector<float> input(4000, 0.0f);
    input[0] = 1.0f;
    std::vector<float> out = rig.run(input);
    double energy = 0.0;
    for (float v : out) energy += double(v) * v;
    EXPECT_NEAR(energy, 1.0, 1e-3);
    EXPECT_LT(std::fabs(out[0]), 0.99f) << "the impulse is spread, not passed";
}

TEST(Phaser, TailDecaysToExactZeroWithoutDenormals) {
    PhaserRig rig;
    std::vector<float> input(44100 * 5, 0.0f);
    input[0] = 1.0f;
    // A denormal right behind the impulse tests that the chain flushes it rather than carrying it
    // along.
    input[1] = 1e-39f;
    std::vector<float> out = rig.run(input);
    for (size_t n = 0; n < out.size(); ++n) {
        ASSERT_TRUE(std::isfinite(out[n])) << n;
        ASSERT_FALSE(isDenormal(out[n])) << n;
    }
    EXPECT_EQ(out.back(), 0.0f);
}

}  // namespace
}  // namespace synth_b::test
