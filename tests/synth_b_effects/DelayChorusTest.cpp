#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EffectsTestSupport.h"
#include "synth_b/modules/Chorus.h"
#include "synth_b/modules/Delay.h"

namespace synth_b::test {
namespace {

// A Delay fed by a test source, run through the process loop one sample at a
// time.
struct DelayRig {
    RatedContext ctx;
    Source source{&ctx};
    OutputPort* in = source.signal("sig");
    Delay delay;

    DelayRig(int length, float time, float feedback, float mix) : delay(&ctx, length) {
        connect(&delay, &source, "sig", "sig");
        delay.setInput("time", time);
        delay.setInput("feedback", feedback);
        delay.setInput("mix", mix);
    }

    std::vector<float> run(const std::vector<float>& input) {
        std::vector<float> out;
        for (float x : input) {
            in->value = x;
            ctx.process(1);
            out.push_back(delay.getOutput(0)->value);
        }
        return out;
    }
};

std::vector<float> impulse(size_t n) {
    std::vector<float> x(n, 0.0f);
    x[0] = 1.0f;
    return x;
}

std::vector<float> ramp(size_t n) {
    std::vector<float> x(n);
    for (size_t i = 0; i < n; ++i) x[i] = static_cast<float>(i);
    return x;
}

TEST(Delay, MixZeroPassesTheInputAndMixOneOnlyTheDelayedSignal) {
    std::vector<float> input = noise(400);
    DelayRig dry(100, 0.25f, 0.0f, 0.0f);
    EXPECT_EQ(dry.run(input), input);

    // 0.25 of 100 samples; time 0 reads the oldest sample, L samples ago.
    for (auto [time, distance] : {std::pair{0.25f, 25}, std::pair{0.0f, 100}}) {
        DelayRig wet(100, time, 0.0f, 1.0f);
        std::vector<float> out = wet.run(input);
        for (size_t n = 0; n < input.size(); ++n)
            ASSERT_EQ(out[n], n < size_t(distance) ? 0.0f : input[n - distance])
                << "time " << time << " sample " << n;
    }
}

TEST(Delay, FeedbackRepeatsAnImpulseEveryDistanceWithHalvingLevel) {
    // 0.25 x 100 is exact, so the echoes are not smeared by interpolation.
    DelayRig rig(100, 0.25f, 0.5f, 1.0f);
    std::vector<float> out = rig.run(impulse(300));
    for (size_t n = 0; n < out.size(); ++n) {
        float expected = 0.0f;
        if (n > 0 && n % 25 == 0) expected = std::ldexp(1.0f, -int(n / 25 - 1));
        ASSERT_EQ(out[n], expected) << "sample " << n;
    }
}

TEST(Delay, HalfTheLineOf1323ReadsHalfWayBetweenTwoSamples) {
    DelayRig rig(1323, 0.5f, 0.0f, 1.0f);
    std::vector<float> out = rig.run(impulse(1400));
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ(out[n], n == 661 || n == 662 ? 0.5f : 0.0f) << "sample " << n;

    // A ramp comes out exactly 661.5 lower once the line is full.
    DelayRig rampRig(1323, 0.5f, 0.0f, 1.0f);
    std::vector<float> rampOut = rampRig.run(ramp(3000));
    for (size_t n = 1323; n < rampOut.size(); ++n)
        ASSERT_EQ(rampOut[n], float(n) - 661.5f) << "sample " << n;
}

TEST(Delay, TimeOutsideTheLineIsLimitedToIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> input = noise(700);
    struct Case {
        float time;
        float limited;
    };
    for (Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{nan, 0.0f},
                   Case{-std::numeric_limits<float>::infinity(), 0.0f}}) {
        DelayRig outside(300, c.time, 0.5f, 1.0f);
        DelayRig inside(300, c.limited, 0.5f, 1.0f);
        EXPECT_EQ(outside.run(input), inside.run(input)) << "time " << c.time;
    }
    // A time just above 0 lands a rounding step away from the end of the line
    // when the write position is 0; the read must stay on the line.
    DelayRig tiny(1323, 1e-9f, 0.0f, 1.0f);
    DelayRig zero(1323, 0.0f, 0.0f, 1.0f);
    std::vector<float> longInput = noise(3000);
    std::vector<float> a = tiny.run(longInput), b = zero.run(longInput);
    for (size_t n = 0; n < a.size(); ++n) ASSERT_NEAR(a[n], b[n], 1e-5f) << "sample " << n;
}

TEST(Chorus, HasA30msLineAndTheInnerObjectsPortsInOrder) {
    RatedContext ctx;
    Chorus chorus(&ctx);
    EXPECT_EQ(chorus.delay().length(), 1323);
    ASSERT_EQ(chorus.inputCount(), 5);
    const char* names[] = {"sig", "mix", "frq", "amp", "zro"};
    GravoObject* owners[] = {&chorus.delay(), &chorus.delay(), &chorus.lfo(), &chorus.lfo(),
                             &chorus.lfo()};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(chorus.getInput(i)->name, names[i]);
        EXPECT_EQ(chorus.getInput(i)->owner, owners[i]);
    }
    ASSERT_EQ(chorus.outputCount(), 1);
    EXPECT_EQ(chorus.findOutput("sig"), chorus.delay().findOutput("sig"));
}

TEST(Chorus, ResizesToAnEmptyLineOnSampleRateChange) {
    RatedContext ctx(44100);
    Source source(&ctx);
    source.signal("sig")->value = 0.5f;
    Chorus chorus(&ctx);
    connect(&chorus, &source, "sig", "sig");
    chorus.setInput("zro", 0.5f);
    ctx.process(1000);
    ASSERT_NE(chorus.delay().writePosition(), 0);

    ctx.setSampleRate(48000);
    EXPECT_EQ(chorus.delay().length(), 1440);
    EXPECT_EQ(chorus.delay().writePosition(), 0);
    ASSERT_EQ(chorus.delay().line().size(), 1440u);
    for (float v : chorus.delay().line()) ASSERT_EQ(v, 0.0f);
}

// Values written or connected on the chorus reach the inner objects' cached
// pointers and callbacks, also when a connection is replaced.
TEST(Chorus, PortsFollowTheirInnerObjects) {
    RatedContext ctx;
    Source control(&ctx);
    OutputPort* mix = control.message("mix");
    OutputPort* zro = control.message("zro");
    OutputPort* frq = control.message("frq");
    OutputPort* sig = control.signal("sig");
    Chorus chorus(&ctx);

    ASSERT_TRUE(connect(&chorus, &control, "mix", "mix"));
    emit(mix, 0.25f);
    EXPECT_EQ(chorus.delay().mix(), 0.25f);

    // Without an LFO swing the delay reads at the centre: 661.5 samples back.
    ASSERT_TRUE(connect(&chorus, &control, "zro", "zro"));
    zro->value = 0.5f;
    chorus.lfo().step();
    EXPECT_EQ(chorus.lfo().getOutput(0)->value, 0.5f);

    ASSERT_TRUE(connect(&chorus, &control, "sig", "sig"));
    emit(mix, 1.0f);
    std::vector<float> out;
    for (int n = 0; n < 3000; ++n) {
        sig->value = float(n);
        ctx.process(1);
        out.push_back(chorus.getOutput(0)->value);
    }
    for (int n = 1400; n < 3000; ++n) ASSERT_EQ(out[n], float(n) - 661.5f) << "sample " << n;

    // A rate and a depth make the inner LFO move the read position.
    ASSERT_TRUE(connect(&chorus, &control, "frq", "frq"));
    emit(frq, 0.001f);
    chorus.setInput("amp", 0.025f);
    float lowest = 1.0f, highest = 0.0f;
    for (int n = 0; n < 4000; ++n) {
        ctx.process(1);
        float t = chorus.lfo().getOutput(0)->value;
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    EXPECT_LT(lowest, 0.49f);
    EXPECT_GT(highest, 0.51f);

    // Replacing the "mix" source hands the disconnect and the connect on: the
    // delay ends up following the new source.
    Source other(&ctx);
    OutputPort* otherMix = other.message("mix");
    otherMix->value = 0.75f;
    ASSERT_TRUE(connect(&chorus, &other, "mix", "mix"));
    EXPECT_EQ(chorus.delay().mix(), 0.75f);
    emit(mix, 0.1f);  // the old source no longer reaches it
    EXPECT_EQ(chorus.delay().mix(), 0.75f);
}

}  // namespace
}  // namespace synth_b::test
