#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "VoiceRig.h"

namespace synth_b::test {
namespace {

constexpr float kNyquist = 22050.0f;

float cutoff(const CorvelVoice& voice) { return ownValue(voice.vcf, "cutoff"); }

// The frequency the VCF's table plays for the voice's cutoff: entry
// trunc(position x 4800) of 4800 spaced exponentially from 110 Hz to 16 kHz.
double cutoffHz(const CorvelVoice& voice) {
    const int entry = std::min(static_cast<int>(cutoff(voice) * 4800.0f), 4799);
    return 110.0 * std::pow(16000.0 / 110.0, entry / 4799.0);
}

// A cutoff k (a fraction of Nyquist) plays at k x Nyquist hertz, as far as
// the table reaches; one table step is 0.1 %.
void expectCutoffPlaysAt(const CorvelVoice& voice, double k) {
    const double hz = std::clamp(k * kNyquist, 110.0, 16000.0);
    EXPECT_NEAR(cutoffHz(voice), hz, hz * 0.0011) << "k = " << k;
}

struct CutoffCase {
    const char* what;
    float frq, env, invert, envelope, kbd, pitchHz, lfoDepth, lfo, benderVcf, bender;
    float expected;
};

// s = kbd x (pitch - 33 Hz) x 10.703888 + frq + lfo^4 x lfo + env^4 x polarity x
// envelope, bent by 2^(bender_vcf x bender); k = s^4 within 20 Hz ... 0.999,
// played at k x Nyquist.
TEST(VoiceCutoff, FollowsTheFormulaAndItsLimits) {
    const float inv = 1.0f / kNyquist;
    const CutoffCase cases[] = {
        {"inverted full envelope rises again", 0.25f, 1, 1, 1, 0, 440, 0, 0, 0, 0, 0.31640625f},
        {"plain base", 0.5f, 0, 0, 0, 0, 440, 0, 0, 0, 0, 0.0625f},
        {"envelope adds", 0.25f, 1, 0, 0.5f, 0, 440, 0, 0, 0, 0, 0.31640625f},
        {"tracking from 33 Hz adds nothing at 33 Hz", 0.5f, 0, 0, 0, 1, 33, 0, 0, 0, 0, 0.0625f},
        {"tracking at 1", 0.5f, 0, 0, 0, 1, 440, 0, 0, 0, 0,
         std::pow(1.0f * (440 * inv - 33 * inv) * 10.703888f + 0.5f, 4.0f)},
        {"lfo depth is a fourth power", 0.5f, 0, 0, 0, 0, 440, 0.5f, 1, 0, 0,
         std::pow(0.5f + 0.0625f, 4.0f)},
        {"bender up doubles s, up to the limit", 0.5f, 0, 0, 0, 0, 440, 0, 0, 1, 1, 0.999f},
        {"bender down halves s", 0.8f, 0, 0, 0, 0, 440, 0, 0, 1, -1, std::pow(0.4f, 4.0f)},
        {"upper limit", 1.2f, 0, 0, 0, 0, 440, 0, 0, 0, 0, 0.999f},
        {"lower limit is 20 Hz", 0.0f, 0, 0, 0, 0, 440, 0, 0, 0, 0, 20 * inv},
        {"s exactly 0 under an inverted envelope", 0.5f, 1, 1, 0.5f, 0, 440, 0, 0, 0, 0, 20 * inv},
    };
    for (const CutoffCase& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceRig rig;
        rig.loadPlainPatch();
        rig.set({{"vcf_frq", c.frq}, {"vcf_env", c.env}, {"vcf_env_invert", c.invert},
                 {"vcf_kbd", c.kbd}, {"vcf_lfo", c.lfoDepth}, {"bender_vcf", c.benderVcf},
                 {"bender", c.bender}});
        CorvelVoice& voice = rig.voice();
        // The modulation inputs are fed by signal outputs; writing them runs
        // the same callbacks with the values given.
        voice.setInput("env", c.envelope);
        voice.setInput("lfo", c.lfo);
        rig.key(0, c.pitchHz);
        expectCutoffPlaysAt(voice, c.expected);
    }
}

TEST(VoiceCutoff, EnvelopeHasNoEffectBeforeTheFirstInvertValue) {
    VoiceRig rig;
    rig.set({{"vcf_frq", 0.5f}, {"vcf_env", 1.0f}});
    rig.voice().setInput("env", 1.0f);
    EXPECT_EQ(rig.voice().envPolarity, 0.0f);
    expectCutoffPlaysAt(rig.voice(), 0.0625);
}

TEST(VoiceDco, FrequencyFollowsBenderAndLfoDepth) {
    VoiceRig rig;
    rig.loadPlainPatch();
    CorvelVoice& voice = rig.voice();
    const float p = 440.0f / kNyquist;
    rig.key(0, 440.0f);
    EXPECT_EQ(ownValue(voice.saw, "frq"), p);
    EXPECT_EQ(ownValue(voice.pulse, "frq"), p);
    EXPECT_EQ(ownValue(voice.sub, "frq"), p * 0.5f);

    // Full bender depth: one octave per unit of bend.
    rig.set({{"bender_dco", 1.0f}, {"bender", 1.0f}});
    EXPECT_FLOAT_EQ(ownValue(voice.saw, "frq"), 2.0f * p);
    rig.set("bender", -0.5f);
    EXPECT_FLOAT_EQ(ownValue(voice.pulse, "frq"), p / std::sqrt(2.0f));

    // LFO at its peak with full depth: two semitones up.
    rig.set("bender", 0.0f);
    rig.set("dco_lfo", 1.0f);
    voice.setInput("lfo", 1.0f);
    EXPECT_FLOAT_EQ(ownValue(voice.saw, "frq"), p * std::pow(2.0f, 1.0f / 6.0f));
    EXPECT_FLOAT_EQ(ownValue(voice.sub, "frq"), 0.5f * p * std::pow(2.0f, 1.0f / 6.0f));

    // A zero pitch leaves the oscillators where they are.
    const float before = ownValue(voice.saw, "frq");
    emit(rig.control.voicePitchOutput(0), 0.0f);
    EXPECT_EQ(ownValue(voice.saw, "frq"), before);
}

TEST(VoicePulseWidth, SourceSwitchingEndsOnExactlyTheManualWidth) {
    VoiceRig rig;
    rig.loadPlainPatch();
    CorvelVoice& voice = rig.voice();
    rig.set("dco_pwm", 0.6f);
    InputPort* source = voice.pwmScaler.findInput("sig");

    rig.set("dco_pwm_mod", -1.0f);  // LFO
    ASSERT_NE(source->connection, nullptr);
    EXPECT_EQ(source->connection->source, &rig.lfoScaler);
    EXPECT_EQ(voice.pwmConnection, source->connection);

    rig.set("dco_pwm_mod", 1.0f);  // envelope
    ASSERT_NE(source->connection, nullptr);
    EXPECT_EQ(source->connection->source, &rig.mainEnvelope);
    EXPECT_EQ(source->connection->output, rig.mainEnvelope.findOutput("sig0"));

    rig.set("dco_pwm_mod", -1.0f);
    rig.key(0, 220.0f);
    std::vector<float> l, r;
    rig.block(l, r, 256);
    rig.set("dco_pwm_mod", 0.0f);  // manual
    EXPECT_EQ(source->connection, nullptr);
    EXPECT_EQ(voice.pwmConnection, nullptr);
    rig.block(l, r, 64);
    EXPECT_EQ(readValue(voice.pulse, "width"), 0.6f);
    rig.set("dco_pwm_mod", 0.0f);  // again: nothing left to remove
    EXPECT_EQ(source->connection, nullptr);
}

TEST(VoiceSub, SwitchReconnectsToTheCurrentSubLevel) {
    VoiceRig rig;
    rig.loadPlainPatch();
    CorvelVoice& voice = rig.voice();
    rig.set("dco_sub", 0.3f);
    EXPECT_EQ(readValue(voice.sub, "amp"), 0.0f);
    rig.set("dco_sub_switch", 1.0f);
    EXPECT_EQ(readValue(voice.sub, "amp"), 0.3f);
    Connection* first = voice.subConnection;
    rig.set("dco_sub_switch", 1.0f);  // already on: the connection stays
    EXPECT_EQ(voice.subConnection, first);

    rig.set("dco_sub_switch", 0.0f);
    EXPECT_EQ(voice.subConnection, nullptr);
    EXPECT_EQ(readValue(voice.sub, "amp"), 0.0f);
    rig.set("dco_sub", 0.8f);
    EXPECT_EQ(readValue(voice.sub, "amp"), 0.0f);
    rig.set("dco_sub_switch", 1.0f);
    EXPECT_EQ(readValue(voice.sub, "amp"), 0.8f);
}

TEST(VoiceVca, GateModeDrivesTheVcaAndFreezesTheFilterEnvelope) {
    VoiceRig rig;
    rig.loadPlainPatch();
    rig.set({{"env_attack", 0.6f}, {"vcf_env", 0.5f}});
    CorvelVoice& voice = rig.voice();
    EXPECT_EQ(voice.findInput("env")->read(), 0.0f);
    rig.key(0, 220.0f);
    std::vector<float> l, r;
    rig.block(l, r, 2048);  // part-way up the attack
    const float frozenLevel = rig.mainEnvelope.findOutput("sig0")->value;
    ASSERT_GT(frozenLevel, 0.0f);
    ASSERT_EQ(rig.mainEnvelope.state(0), ADSR::Attack);

    rig.set("vca_mode", 1.0f);
    EXPECT_EQ(voice.vcaMode, 1);
    EXPECT_EQ(voice.vca.findInput("amp")->connection->source, &rig.gateEnvelope);
    EXPECT_FALSE(rig.mainEnvelope.active);
    EXPECT_TRUE(rig.gateEnvelope.active);
    const float envValue = voice.envValue;
    const float frozenCutoff = cutoff(voice);
    rig.key(0, 220.0f);  // the gate envelope opens at once
    rig.block(l, r, 4096);
    EXPECT_EQ(rig.mainEnvelope.findOutput("sig0")->value, frozenLevel);
    EXPECT_EQ(voice.envValue, envValue);
    EXPECT_EQ(cutoff(voice), frozenCutoff);
    EXPECT_EQ(rig.gateEnvelope.findOutput("sig0")->value, 1.0f);

    rig.set("vca_mode", 0.0f);
    EXPECT_EQ(voice.vcaMode, 0);
    EXPECT_EQ(voice.vca.findInput("amp")->connection->source, &rig.mainEnvelope);
    EXPECT_TRUE(rig.mainEnvelope.active);
    EXPECT_FALSE(rig.gateEnvelope.active);
}

bool allModulesActive(const CorvelVoice& v, uint8_t want) {
    for (const GravoObject* m : std::initializer_list<const GravoObject*>{
             &v.pwmScaler, &v.pulse, &v.saw, &v.sub, &v.sourceMixer, &v.vcf, &v.balance, &v.vca})
        if (m->active != want) return false;
    return true;
}

TEST(VoiceActivity, ParksSilentVoicesAndWakesThemForANote) {
    VoiceRig rig(2);
    rig.loadPlainPatch();
    std::vector<float> l, r;
    EXPECT_TRUE(rig.voice(0).parked);  // silent from construction
    // Connecting the envelope triggers released them; they are idle after
    // their first sample.
    rig.block(l, r, 64);
    EXPECT_EQ(rig.mainEnvelope.state(0), ADSR::Idle);
    EXPECT_FALSE(rig.block(l, r, 64));
    EXPECT_TRUE(allModulesActive(rig.voice(0), 0));
    // The phaser is not parked with the voice; switched off (as here), the
    // VCA is routed around it.
    EXPECT_TRUE(rig.voice(0).phaserBypassed);

    rig.key(1, 220.0f);
    EXPECT_TRUE(rig.block(l, r, 4096));
    EXPECT_FALSE(rig.voice(1).parked);
    EXPECT_TRUE(rig.voice(0).parked);
    EXPECT_TRUE(allModulesActive(rig.voice(1), 1));
    EXPECT_GT(std::fabs(outputValue(rig.voice(1).vca)), 0.0f);

    rig.release(1);
    while (rig.mainEnvelope.state(1) != ADSR::Idle) rig.block(l, r, 256);
    EXPECT_FALSE(rig.block(l, r, 64));
    EXPECT_TRUE(rig.voice(1).parked);
    EXPECT_TRUE(allModulesActive(rig.voice(1), 0));

    // A parked oscillator starts from the beginning: the saw holds 0 for its
    // first 16 samples again.
    rig.key(1, 220.0f);
    CorvelVoice::checkVoiceActivity(rig.voiceList);
    for (int i = 0; i < 16; ++i) {
        rig.run(1);
        EXPECT_EQ(outputValue(rig.voice(1).saw), 0.0f);
    }
}

TEST(VoiceActivity, ParksAHeldKeyWhoseEnvelopeSustainsAtZero) {
    VoiceRig rig;
    rig.loadPlainPatch();
    rig.set({{"env_attack", 0.0f}, {"env_decay", 0.05f}, {"env_sustain", 0.0f}});
    rig.key(0, 220.0f);
    std::vector<float> l, r;
    EXPECT_TRUE(rig.block(l, r, 64));
    while (rig.mainEnvelope.state(0) != ADSR::Sustain) rig.block(l, r, 64);
    EXPECT_GT(rig.control.voiceGateOutput(0)->value, 0.0f);  // key still down
    EXPECT_FALSE(rig.block(l, r, 64));
    EXPECT_TRUE(rig.voice().parked);
    // In gate mode the gate envelope decides: it sustains at full level.
    rig.set("vca_mode", 1.0f);
    rig.key(0, 220.0f);
    rig.block(l, r, 64);
    EXPECT_TRUE(rig.block(l, r, 64));
    EXPECT_FALSE(rig.voice().parked);
}

// A switched-off phaser is routed around at a block's activity check and
// put back when switched on. Played through the activity checks and, as the
// reference, through the same blocks without them (the phaser then stays in
// the chain), a held note must come out the same at every switch, including
// switches that last a single sample.
TEST(VoicePhaser, RoutingAroundASwitchedOffPhaserKeepsEverySample) {
    struct Segment {
        float feedback;
        int frames;
    };
    const Segment timeline[] = {{0.6f, 300}, {0.0f, 1},  {0.0f, 500}, {0.4f, 1},   {0.0f, 700},
                                {0.5f, 300}, {0.0f, 64}, {0.0f, 64},  {0.3f, 400}};
    auto play = [&](bool withActivityChecks, bool& bypassSeen) {
        VoiceRig rig;
        rig.loadPlainPatch();
        rig.set("phaser_rate", 0.4f);
        std::vector<float> l, r;
        rig.key(0, 220.0f);
        rig.set("phaser_feedback", 0.6f);
        rig.block(l, r, 64);  // wakes the voice
        for (const Segment& s : timeline) {
            rig.set("phaser_feedback", s.feedback);
            if (withActivityChecks) {
                rig.block(l, r, s.frames);
            } else {
                const size_t at = l.size();
                l.resize(at + static_cast<size_t>(s.frames));
                r.resize(at + static_cast<size_t>(s.frames));
                rig.output.setBuffers(l.data() + at, r.data() + at);
                rig.context.process(s.frames);
            }
            bypassSeen = bypassSeen || rig.voice().phaserBypassed;
        }
        return l;
    };
    bool bypassed = false, referenceBypassed = false;
    const std::vector<float> checked = play(true, bypassed);
    const std::vector<float> reference = play(false, referenceBypassed);
    EXPECT_TRUE(bypassed);
    EXPECT_FALSE(referenceBypassed);
    ASSERT_EQ(checked.size(), reference.size());
    for (size_t i = 0; i < checked.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(checked[i]), std::bit_cast<uint32_t>(reference[i])) << "sample " << i;
}

}  // namespace
}  // namespace synth_b::test
