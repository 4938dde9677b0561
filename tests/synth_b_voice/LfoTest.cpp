#include <gtest/gtest.h>

#include <cmath>

#include "VoiceRig.h"

namespace synth_b::test {
namespace {

float depth(const CorvelLfo& lfo) { return ownValue(lfo.oscillator, "amp"); }

// Runs whole control periods until the fade-in ends; returns the number of
// control ticks it took (0 if it had not ended after `limit`).
int ticksToFullDepth(VoiceRig& rig, int limit = 20000) {
    for (int tick = 1; tick <= limit; ++tick) {
        rig.run(rig.context.controlPeriod);
        if (!rig.lfo.active) return tick;
    }
    return 0;
}

TEST(LfoDelay, FadeInTakesTheExpectedNumberOfTicks) {
    // About ceil(1 / (-0.001 x ln(0.9 x delay))) ticks; the float sum of the
    // steps may arrive one tick early. 0 gives full depth at the first tick.
    for (float delay : {0.0f, 1.0f, 0.5f, 0.1f}) {
        SCOPED_TRACE(delay);
        VoiceRig rig;
        rig.set({{"lfo_mode", 0.0f}, {"lfo_delay", delay}});
        rig.key(0, 440.0f);
        EXPECT_TRUE(rig.lfo.active);
        EXPECT_EQ(depth(rig.lfo), 0.0f);
        const int ticks = ticksToFullDepth(rig);
        if (delay == 0.0f)
            EXPECT_EQ(ticks, 1);
        else
            EXPECT_NEAR(ticks, std::ceil(1.0 / (-0.001 * std::log(0.9 * delay))), 1.0);
        EXPECT_EQ(depth(rig.lfo), 1.0f);
    }
}

TEST(LfoDelay, DepthRisesByOneStepPerTick) {
    VoiceRig rig;
    rig.set({{"lfo_mode", 0.0f}, {"lfo_delay", 1.0f}});
    rig.key(0, 440.0f);
    const float step = -0.001f * std::log(0.9f);
    EXPECT_EQ(rig.lfo.rampStep, step);
    rig.run(32);
    EXPECT_EQ(depth(rig.lfo), step);
    rig.run(32);
    EXPECT_EQ(depth(rig.lfo), step + step);
}

TEST(LfoModes, KeyModeKeepsDepthAfterReleaseAndRestartsOnTheNextKey) {
    VoiceRig rig(2);
    rig.set({{"lfo_mode", 0.0f}, {"lfo_delay", 0.0f}});
    rig.key(0, 440.0f);
    rig.key(1, 550.0f);
    rig.run(64);
    ASSERT_EQ(depth(rig.lfo), 1.0f);
    rig.release(0);  // one key still down: nothing changes
    EXPECT_TRUE(rig.lfo.running);
    rig.release(1);
    EXPECT_FALSE(rig.lfo.running);
    EXPECT_EQ(depth(rig.lfo), 1.0f);
    rig.run(64);
    EXPECT_EQ(depth(rig.lfo), 1.0f);
    EXPECT_NE(outputValue(rig.lfo), 0.0f);  // still swinging

    rig.set("lfo_delay", 0.5f);
    rig.key(0, 440.0f);
    EXPECT_EQ(depth(rig.lfo), 0.0f);
    EXPECT_TRUE(rig.lfo.active);
}

TEST(LfoModes, ManualModeFollowsTheTriggerButtonOnly) {
    VoiceRig rig;
    rig.set({{"lfo_delay", 0.0f}, {"lfo_mode", 1.0f}});
    rig.key(0, 440.0f);
    EXPECT_FALSE(rig.lfo.running);
    EXPECT_FALSE(rig.lfo.active);
    rig.set("lfo_trigger", 1.0f);
    EXPECT_TRUE(rig.lfo.running);
    rig.run(32);
    EXPECT_EQ(depth(rig.lfo), 1.0f);
    rig.release(0);  // keys do not matter
    EXPECT_EQ(depth(rig.lfo), 1.0f);
    rig.set("lfo_trigger", 0.0f);
    EXPECT_FALSE(rig.lfo.running);
    EXPECT_EQ(depth(rig.lfo), 0.0f);  // manual stop silences

    // Back to key mode with the button still held: the keys decide again.
    rig.set("lfo_trigger", 1.0f);
    rig.set("lfo_mode", 0.0f);
    EXPECT_FALSE(rig.lfo.running);
}

TEST(LfoRate, MapsTheControlOntoAFixedRange) {
    VoiceRig rig;
    rig.set("lfo_rate", 0.0f);
    EXPECT_FLOAT_EQ(ownValue(rig.lfo.oscillator, "frq"), 0.0625f / 22050.0f);
    rig.set("lfo_rate", 1.0f);
    EXPECT_FLOAT_EQ(ownValue(rig.lfo.oscillator, "frq"), 20.0625f / 22050.0f);
    EXPECT_EQ(rig.lfo.findOutput("sig"), rig.lfo.oscillator.findOutput("sig"));
}

}  // namespace
}  // namespace synth_b::test
