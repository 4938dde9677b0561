/*
 * Tests the per-block envelope and the LFO modulation. An EnvelopeState moves one 256-sample block
 * per stepEnvelope call under an EnvelopeSettings; startEnvelope and releaseEnvelope set the
 * attack and release stages. LfoTest acquires the lookup tables in SetUp and releases them in
 * TearDown, since lfoRawValue and stepModulation read wavetables from them. stepModulation
 * advances every LFO's time by one block and chains each LFO's value with the one before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "synth_a/engine/Envelope.h"
#include "synth_a/engine/Modulation.h"

namespace synth_a {
namespace {

EnvelopeSettings settings(float a, float d, float s, float r, float shape = 0.5f, float peak = 1.f) {
    return {a, d, s, r, shape, peak};
}

// Counts steps until the stage changes, including the step that changes it. It stops at 100000 so
// that a stage that never ends cannot hang the test.
int blocksUntilStageChanges(EnvelopeState& e, const EnvelopeSettings& s) {
    const int32_t stage = e.stage;
    int blocks = 0;
    while (e.stage == stage && blocks < 100000) {
        stepEnvelope(e, s);
        ++blocks;
    }
    return blocks;
}

TEST(Envelope, StageLengthsInBlocks) {
    struct Case {
        const char* what;
        int32_t stage;
        float level;
        EnvelopeSettings s;
        int blocks;
    };
    // Even zero times take whole blocks: 2 for attack, 1 for decay, 8 for release.
    const Case cases[] = {
        {"attack 0", StageAttack, 0.f, settings(0.f, 0.f, 1.f, 0.f), 2},
        {"attack 0.5", StageAttack, 0.f, settings(0.5f, 0.f, 1.f, 0.f), 27},
        {"attack 1", StageAttack, 0.f, settings(1.f, 0.f, 1.f, 0.f), 632},
        {"decay 0.5", StageDecay, 1.f, settings(0.f, 0.5f, 0.f, 0.f), 108},
        {"decay 0", StageDecay, 1.f, settings(0.f, 0.f, 0.f, 0.f), 1},
        {"release 0.5", StageRelease, 1.f, settings(0.f, 0.f, 1.f, 0.5f), 108},
        {"release 0", StageRelease, 1.f, settings(0.f, 0.f, 1.f, 0.f), 8},
    };
    for (const Case& c : cases) {
        EnvelopeState e{c.level, c.stage};
        EXPECT_EQ(blocksUntilStageChanges(e, c.s), c.blocks) << c.what;
    }
}

// Blocks last 256 samples at every rate, so the steps scale with the block's
// duration and a stage takes the same time in seconds (within a block).
TEST(Envelope, StageTimesInSecondsAreTheSameAtEveryRate) {
    for (int rate : {22050, 48000, 88200, 96000, 192000}) {
        // blockScaleFor(rate) goes into the settings so each step covers one block's duration at
        // that rate.
        const float scale = blockScaleFor(rate);
        for (auto [stage, level, s] : {std::tuple{StageAttack, 0.f, settings(0.8f, 0.f, 1.f, 0.f)},
                                       std::tuple{StageRelease, 1.f, settings(0.f, 0.f, 1.f, 0.6f)}}) {
            EnvelopeState reference{level, stage};
            const double seconds44k = blocksUntilStageChanges(reference, s) * 256.0 / 44100.0;
            EnvelopeSettings scaled = s;
            scaled.blockScale = scale;
            EnvelopeState e{level, stage};
            const double seconds = blocksUntilStageChanges(e, scaled) * 256.0 / rate;
            // The tolerance is one block at the slower of the two rates; at 22050 Hz that is about
            // 11.6 ms.
            EXPECT_NEAR(seconds, seconds44k, 256.0 / std::min(rate, 44100)) << rate << " stage " << stage;
        }
    }
    EXPECT_EQ(blockScaleFor(44100), 1.f);
}

TEST(Envelope, DecayStopsAtPeakTimesSustainThenSustainMovesToTheSetting) {
    // Peak 0.5 and sustain 0.8, so the decay ends at 0.4 and the sustain then rises towards 0.8.
    const EnvelopeSettings s = settings(0.f, 0.5f, 0.8f, 0.2f, 0.5f, 0.5f);
    EnvelopeState e{0.f, StageAttack};
    startEnvelope(e);
    blocksUntilStageChanges(e, s);  // attack
    EXPECT_EQ(e.level, 0.5f);
    blocksUntilStageChanges(e, s);  // decay stops on 0.5 x 0.8
    EXPECT_EQ(e.stage, StageSustain);
    EXPECT_FLOAT_EQ(e.level, 0.4f);
    stepEnvelope(e, s);
    EXPECT_NEAR(e.level, 0.4f + 0.009268f, 1e-5f);  // at the decay rate
    // At about 0.0093 per block, 0.4 takes some 43 steps, so 100 steps must reach exactly 0.8.
    for (int i = 0; i < 100; ++i) stepEnvelope(e, s);
    EXPECT_EQ(e.level, 0.8f);
    releaseEnvelope(e);
    blocksUntilStageChanges(e, s);
    EXPECT_TRUE(envelopeFinished(e));
    EXPECT_EQ(e.level, 0.f);
}

TEST(Envelope, ShapeCurvesTheOutput) {
    struct Case {
        float shape;
        float expected;
    };
    // A shape of 0.5 leaves the level linear. Below 0.5 the exponent runs linearly from 0.1 to 1,
    // so 0.25 gives 0.55.
    const Case cases[] = {{0.5f, 0.5f}, {1.f, std::pow(0.5f, 11.f)}, {0.f, std::pow(0.5f, 0.1f)},
                          {0.25f, std::pow(0.5f, 0.55f)}};
    for (const Case& c : cases) {
        EnvelopeState e{0.5f, StageSustain};
        EXPECT_FLOAT_EQ(stepEnvelope(e, settings(0.f, 0.f, 0.5f, 0.f, c.shape)), c.expected)
            << c.shape;
    }
}

class LfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables = acquireLookupTables();
        loadDefaultParameters(p);
    }
    void TearDown() override { releaseLookupTables(); }
    void setLfo(int i, int wave, float rate, float depth) {
        p.setReal(param::lfo(i, param::LfoWave), static_cast<float>(wave));
        p.setReal(param::lfo(i, param::LfoRate), rate);
        p.setReal(param::lfo(i, param::LfoDepth), depth);
    }
    ParameterSet p;
    const LookupTables* tables = nullptr;
};

TEST_F(LfoTest, PulseIsHighForTheFirstQuarterOfEachCycle) {
    setLfo(0, 4, 1.f, 0.7f);
    Modulation m;
    // 344 blocks, about two seconds, which is two cycles of a 1 Hz LFO.
    const int blocks = 2 * 44100 / 256;
    for (int b = 0; b < blocks; ++b) {
        // The time is read before the step, and the value checked after it belongs to that time.
        const float t = m.lfoTime[0];
        stepModulation(m, p, *tables, 44100);
        const float cycle = std::fmod(t, 1.f);
        // Within 0.01 of the edge, the value may fall on either side.
        if (std::fabs(cycle - 0.25f) < 0.01f) continue;  // the edge itself
        EXPECT_FLOAT_EQ(m.lfoValue[0], cycle < 0.25f ? 0.7f : -0.7f) << t;
    }
}

TEST_F(LfoTest, WavesAtKnownPhases) {
    // rate 1 -> 1 Hz; at t = 0.125 s the phase is pi/4.
    struct Case {
        int wave;
        float expected;
    };
    const Case cases[] = {{1, std::sin(0.78539819f)}, {2, -0.75f}, {3, 0.75f}, {5, 0.5f},
                          {0, 0.f}};
    for (const Case& c : cases) {
        setLfo(0, c.wave, 1.f, 1.f);
        EXPECT_NEAR(lfoRawValue(p, *tables, 0, 0.125f), c.expected, 1e-5f) << c.wave;
    }
    setLfo(0, 6, 1.f, 1.f);
    EXPECT_EQ(lfoRawValue(p, *tables, 0, 0.f), tables->wavetables[0][0][0]);
}

TEST_F(LfoTest, CombinationsChainFromThePreviousLfo) {
    // LFO 2 adds 0.5 to 0.8 and the sum is limited to 1. LFO 3 multiplies by 0.5, giving 0.5.
    setLfo(0, 4, 1.f, 0.8f);  // +0.8 at time 0
    setLfo(1, 4, 1.f, 0.5f);
    p.setReal(param::Lfo2Combine, 1.f);  // add, limited
    setLfo(2, 4, 1.f, 0.5f);
    p.setReal(param::Lfo3Combine, 2.f);  // multiply
    setLfo(3, 0, 1.f, 1.f);
    p.setReal(param::Lfo4Combine, 1.f);  // wave off: 0 whatever the combination
    Modulation m;
    stepModulation(m, p, *tables, 44100);
    EXPECT_FLOAT_EQ(m.lfoValue[0], 0.8f);
    EXPECT_FLOAT_EQ(m.lfoValue[1], 1.f);
    EXPECT_FLOAT_EQ(m.lfoValue[2], 0.5f);
    EXPECT_FLOAT_EQ(m.lfoValue[3], 0.f);
    EXPECT_FLOAT_EQ(m.lfoTime[0], 256.f / 44100.f);
}

TEST_F(LfoTest, SelectorsScaleTargets) {
    Modulation m;
    // The selectors count from 1, with 0 meaning none, so index 2 reads lfoValue[1]. The unipolar
    // form maps -1 to 0.
    m.lfoValue[1] = -1.f;
    m.envValue[2] = 0.25f;
    EXPECT_EQ(m.lfoUnipolar(2), 0.f);
    EXPECT_EQ(m.lfoBipolar(2), -1.f);
    EXPECT_EQ(m.envelopeFactor(3), 0.25f);
    // Selector 0 leaves the target unscaled: the factor is 1.
    EXPECT_EQ(m.envelopeFactor(0), 1.f);
    EXPECT_EQ(m.lfoUnipolar(0), 1.f);
}

TEST_F(LfoTest, RetriggerResetsOnlySwitchedOnLfos) {
    // LFO 1's retrigger is switched off; LFO 0 keeps its default and is reset to 0.
    p.setReal(param::lfo(1, param::LfoRetrigger), 0.f);
    Modulation m;
    for (float& t : m.lfoTime) t = 3.f;
    retriggerLfos(m, p);
    EXPECT_EQ(m.lfoTime[0], 0.f);
    EXPECT_EQ(m.lfoTime[1], 3.f);
}

}  // namespace
}  // namespace synth_a
