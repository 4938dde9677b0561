/*
 * Tests the level modules: the multi-voice ADSR's per-sample slopes, segment sequence and start
 * announcements, the Attenuator's scale and offset, Balance's loudness matching, the SqrtTable
 * lookup, the Mixer's default gains, pan law and source wiring, and the portless Control base.
 * Each test builds modules on a fresh RatedContext, sets inputs by name, advances the clock with
 * ctx.process or render and reads outputs by index. SyncCounter is a passive object whose single
 * sync input counts values of exactly 1, showing how often an envelope voice reports a start.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "ModuleTestSupport.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/Balance.h"
#include "synth_b/modules/Control.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/ObjectKinds.h"
#include "synth_b/modules/SqrtTable.h"

namespace synth_b::test {
namespace {

// Counts the start announcements of one envelope voice.
class SyncCounter : public GravoObject {
public:
    explicit SyncCounter(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Passive) {
        addInput("sync", memberCallback<SyncCounter, &SyncCounter::onSync>, 0, 1);
    }
    const char* getTypeName() const override { return "SyncCounter"; }
    // Any value other than exactly 1 leaves the count alone.
    void onSync(float v, int32_t) {
        if (v == 1.0f) ++count;
    }
    int count = 0;
};

TEST(ADSR, SlopesFollowTheParameterFormulas) {
    struct Case {
        const char* input;
        float value;
        float expected;
        float (ADSR::*slope)() const;
    };
    // Attack runs from 0.0020786 per sample at 0 to 0.0000061876 at 1; decay from -1, an instant
    // fall, to -0.0000061876; release from -0.00051963 to -0.0000015469. Settings above 1 give the
    // slope of 1.
    const Case cases[] = {
        {"a", 0.0f, 0.0020786f, &ADSR::attackStep},  {"a", 1.0f, 0.0000061876f, &ADSR::attackStep},
        {"a", 5.0f, 0.0000061876f, &ADSR::attackStep},  // above 1: limited, no NaN
        {"d", 0.0f, -1.0f, &ADSR::decayStep},        {"d", 1.0f, -0.0000061876f, &ADSR::decayStep},
        {"r", 0.0f, -0.00051963f, &ADSR::releaseStep}, {"r", 1.0f, -0.0000015469f, &ADSR::releaseStep},
        {"r", 3.0f, -0.0000015469f, &ADSR::releaseStep},
    };
    for (const Case& c : cases) {
        RatedContext ctx;
        ADSR env(&ctx, 1);
        env.setInput(c.input, c.value);
        // The tolerance is 0.1 % of each expected slope.
        EXPECT_NEAR((env.*c.slope)(), c.expected, std::fabs(c.expected) * 1e-3) << c.input << c.value;
    }
}

// Slopes are per sample: a rate change rescales them so that every segment
// keeps its duration in seconds (the settings are not written again).
TEST(ADSR, RateChangeKeepsTheSegmentTimes) {
    RatedContext ctx;
    ADSR env(&ctx, 1);
    env.setInput("a", 0.5f);
    env.setInput("d", 0.5f);
    env.setInput("r", 0.5f);
    const float attack = env.attackStep(), decay = env.decayStep(), release = env.releaseStep();
    // Only the rate changes; every slope must shrink by 44100/96000 without the inputs being set
    // again.
    ctx.setSampleRate(96000);
    for (auto [now, before] : {std::pair{env.attackStep(), attack}, std::pair{env.decayStep(), decay},
                               std::pair{env.releaseStep(), release}})
        EXPECT_NEAR(now, before * 44100.0f / 96000.0f, std::fabs(before) * 1e-5f);
}

TEST(ADSR, NoteRisesToItsPeakFallsToSustainAndReleasesToIdle) {
    RatedContext ctx;
    ADSR env(&ctx, 2);
    env.setInput("a", 0.0f);
    env.setInput("d", 0.5f);
    env.setInput("s", 0.5f);
    env.setInput("r", 0.0f);
    // Voice 1 is triggered at 0.8 with instant attack, decay 0.5 and sustain 0.5.
    env.setInput("trig1", 0.8f);
    std::vector<float> out = render(ctx, env, 30000, 2);  // "sig1"
    auto top = std::max_element(out.begin(), out.end());
    EXPECT_FLOAT_EQ(*top, 0.8f);
    // The peak of 0.8 comes after about 0.8 / 0.0020786, roughly 385 samples, the attack slope at
    // a = 0.
    EXPECT_NEAR(top - out.begin(), 0.8 / 0.0020786, 2);
    // Sustain scales with the trigger level: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(out.back(), 0.4f);
    EXPECT_EQ(env.state(1), ADSR::Sustain);
    // Voice 0 was never triggered, so it stays idle with output 0.
    EXPECT_EQ(env.state(0), ADSR::Idle);
    EXPECT_EQ(outputValue(env, 0), 0.0f);
    env.setInput("trig1", 0.0f);
    out = render(ctx, env, 2000, 2);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(env.state(1), ADSR::Idle);
    // From 0.4 at r = 0 the release reaches 0 after about 0.4 / 0.00051963, roughly 770 samples.
    EXPECT_NEAR(std::find(out.begin(), out.end(), 0.0f) - out.begin(), 0.4 / 0.00051963, 2);
}

TEST(ADSR, ReleaseWhileRisingStartsFromTheReachedLevel) {
    RatedContext ctx;
    ADSR env(&ctx, 1);
    env.setInput("a", 0.5f);
    env.setInput("trig0", 1.0f);
    ctx.process(100);
    float reached = outputValue(env);
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.5f);
    env.setInput("trig0", 0.0f);
    ctx.process(1);
    // The first release sample is the reached level plus the negative release slope, so release
    // starts where the rise stopped.
    EXPECT_NEAR(outputValue(env), reached + env.releaseStep(), 1e-6f);
    env.setInput("trig0", 1.0f);  // a retrigger rises from where it is
    float before = outputValue(env);
    ctx.process(1);
    EXPECT_NEAR(outputValue(env), before + env.attackStep(), 1e-6f);
}

TEST(ADSR, AnnouncesAVoiceOnlyWhenItStartsFromIdle) {
    RatedContext ctx;
    ADSR env(&ctx, 2);
    SyncCounter sync(&ctx);
    connect(&sync, &env, "effect_sync1", "sync");
    env.setInput("trig1", 1.0f);
    ctx.process(10);
    env.setInput("trig1", 0.7f);  // second note, no idle time in between
    ctx.process(10);
    // The second trigger came while the voice was active, so the count stays 1.
    EXPECT_EQ(sync.count, 1);
    env.setInput("trig1", 0.0f);
    ctx.process(2000);  // release ends
    EXPECT_EQ(env.state(1), ADSR::Idle);
    env.setInput("trig1", 1.0f);
    ctx.process(1);
    // A trigger from Idle announces a start within one sample.
    EXPECT_EQ(sync.count, 2);
}

TEST(ADSR, AmpScalesPeaksAndSustainWithoutDividingByZero) {
    RatedContext ctx;
    ADSR env(&ctx, 1);
    env.setInput("s", 0.5f);
    env.setInput("amp", 0.0f);
    // amp passes through 0 before 2; the checks below require that step to leave finite levels.
    env.setInput("amp", 2.0f);
    env.setInput("trig0", 0.5f);
    // Sustain is s * trigger * amp: 0.5 * 0.5 * 2 = 0.5, and amp 1 rescales the running note to
    // 0.25.
    EXPECT_FLOAT_EQ(env.sustainLevel(0), 0.5f);
    env.setInput("amp", 1.0f);
    EXPECT_FLOAT_EQ(env.sustainLevel(0), 0.25f);
    std::vector<float> out = render(ctx, env, 5000);
    EXPECT_TRUE(allFinite(out));
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
}

TEST(ADSR, OutOfRangeParametersGiveFiniteEnvelopesThatEnd) {
    for (float bad : {-1e30f, -1.0f, 1.5f, 1e30f, std::nanf("")}) {
        RatedContext ctx;
        ADSR env(&ctx, 1);
        for (const char* input : {"a", "d", "r"}) env.setInput(input, bad);
        env.setInput("trig0", 1.0f);
        std::vector<float> out = render(ctx, env, 2000);
        env.setInput("trig0", 0.0f);
        // Sixteen seconds after release must bring the voice to Idle whatever the bad setting.
        std::vector<float> tail = render(ctx, env, 44100 * 16);
        EXPECT_TRUE(allFinite(out)) << bad;
        EXPECT_LE(peak(out), 1.0f) << bad;
        EXPECT_EQ(env.state(0), ADSR::Idle) << bad;
    }
}

TEST(Attenuator, ScalesAndOffsets) {
    RatedContext ctx;
    Attenuator att(&ctx);
    att.setInput("sig", 0.5f);
    ctx.process(1);
    EXPECT_EQ(outputValue(att), 0.0f);  // amp and zro start at 0
    att.setInput("amp", 3.0f);
    att.setInput("zro", -1.0f);
    ctx.process(1);
    // The result fits sig * amp + zro: 0.5 * 3 - 1 = 0.5.
    EXPECT_EQ(outputValue(att), 0.5f);
}

TEST(Balance, SettlesToTheComparisonLoudness) {
    struct Case {
        double powRms, sigRms;
    };
    for (Case c : {Case{0.5, 0.25}, Case{0.1, 0.8}}) {
        RatedContext ctx;
        Source src(&ctx);
        OutputPort* pow = src.signal("pow");
        OutputPort* sig = src.signal("sig");
        Balance balance(&ctx);
        connect(&balance, &src, "pow", "pow");
        connect(&balance, &src, "sig", "sig");
        std::vector<float> out, in;
        for (int i = 0; i < 44100; ++i) {
            double t = i / 44100.0;
            // Sines scaled by sqrt(2) have the given RMS; pow at 300 Hz is the reference and sig
            // at 1000 Hz is rescaled to match it.
            pow->value = float(c.powRms * std::sqrt(2.0) * std::sin(2 * std::numbers::pi * 300 * t));
            sig->value = float(c.sigRms * std::sqrt(2.0) * std::sin(2 * std::numbers::pi * 1000 * t));
            ctx.process(1);
            out.push_back(outputValue(balance));
        }
        // Over the last half second the output RMS must be within 2 % of pow's.
        EXPECT_NEAR(rms(out, 22050), c.powRms, c.powRms * 0.02) << c.powRms;
    }
    RatedContext ctx;  // a silent signal gives 0, never a division by zero
    Balance balance(&ctx);
    balance.setInput("pow", 1.0f);
    ctx.process(100);
    EXPECT_EQ(outputValue(balance), 0.0f);
}

TEST(Balance, RateChangeRecomputesTheFollowers) {
    RatedContext ctx;
    Balance balance(&ctx);
    float at44 = balance.followerCoefficient();
    ctx.setSampleRate(96000);
    EXPECT_GT(balance.followerCoefficient(), at44);
    // The same time constant in seconds: 1 - k scales with 1 / rate (a float
    // design at 96 kHz misses this by about 9 %).
    const double ratio = (1.0 - balance.followerCoefficient()) / (1.0 - at44);
    EXPECT_NEAR(ratio, 44100.0 / 96000.0, 0.005 * 44100.0 / 96000.0);
}

TEST(SqrtTable, EndpointsAndRange) {
    const SqrtTable& t = SqrtTable::instance();
    EXPECT_EQ(t.entry(0), 0.0f);
    EXPECT_EQ(t.entry(65536), 1.0f);
    // The cases fit sqrt(i / 65536): 16384 gives 0.5 and 65536 gives 1.
    EXPECT_EQ(t.entry(16384), 0.5f);
    EXPECT_EQ(t.root(-1.0f), 0.0f);
    EXPECT_EQ(t.root(4.0f), 1.0f);
    // root keeps its result within 0 to 1, and NaN gives 0.
    EXPECT_EQ(t.root(std::nanf("")), 0.0f);
}

TEST(Mixer, StereoPanLawAndDefaultGains) {
    RatedContext ctx;
    Mixer six(&ctx, 6, true);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(six.getInput(3 * i)->read(), 1.0f / 3.0f);

    Mixer mixer(&ctx, 1, true);
    mixer.setInput("amp0", 1.0f);
    mixer.setInput("sig0", 1.0f);
    struct Case {
        float pan, left, right;
    };
    // For a unit signal at unit gain, left is pan and right is 1 - pan.
    for (Case c : {Case{0.25f, 0.25f, 0.75f}, Case{1.0f, 1.0f, 0.0f}, Case{0.0f, 0.0f, 1.0f}}) {
        mixer.setInput("pan0", c.pan);
        ctx.process(1);
        EXPECT_FLOAT_EQ(outputValue(mixer, 0), c.left);
        EXPECT_FLOAT_EQ(outputValue(mixer, 1), c.right);
    }
}

TEST(Mixer, ConnectsItsFirstChannelsToTheGivenSources) {
    RatedContext ctx;
    Attenuator a(&ctx), b(&ctx);
    a.setInput("zro", 0.5f);
    b.setInput("zro", 0.25f);
    // The source list fills sig0 and sig1 in order and leaves the rest unconnected.
    Mixer mono(&ctx, 4, false, {&a, &b});
    EXPECT_NE(mono.findInput("sig0")->connection, nullptr);
    EXPECT_NE(mono.findInput("sig1")->connection, nullptr);
    EXPECT_EQ(mono.findInput("sig2")->connection, nullptr);
    ctx.process(1);
    // The two offsets are summed and scaled by 0.5.
    EXPECT_FLOAT_EQ(outputValue(mono, 0), (0.5f + 0.25f) * 0.5f);
    EXPECT_EQ(outputValue(mono, 1), 0.0f);  // the mono form leaves "sigright" alone

    Source pans(&ctx);
    emit(pans.signal("pan"), 1.0f);
    // The second source offers only an output named pan; it ends up on pan0 and sig1 stays
    // unconnected.
    Mixer stereo(&ctx, 2, true, {&a, &pans});
    EXPECT_EQ(stereo.findInput("pan0")->read(), 1.0f);
    EXPECT_EQ(stereo.findInput("sig1")->connection, nullptr);
}

TEST(Control, IsAPortlessNeverScheduledBase) {
    ProcessContext ctx;
    Control control(&ctx);
    EXPECT_STREQ(control.getTypeName(), "Control");
    EXPECT_EQ(control.kind, kind::Modulator);
    // Control has no ports, is inactive, and despite its Modulator kind is not put in the
    // context's modulator list.
    EXPECT_EQ(control.inputCount() + control.outputCount(), 0);
    EXPECT_EQ(control.active, 0);
    EXPECT_TRUE(ctx.modulators.empty());
}

}  // namespace
}  // namespace synth_b::test
