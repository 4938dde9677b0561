/*
 * Checks the oscillator's parts one at a time against hand-worked numbers: the frequency, gain and
 * threshold of a single side, the samples renderSide writes for ring modulation, frequency
 * modulation and wavetables, and the whole-block renderOscillators with its return value,
 * ramp-out, clipping and unison copies. The fixture holds the shared lookup tables, a parameter
 * set loaded with defaults and a gated 440 Hz voice. Tests change parameters through set() and
 * read them back as settings through osc(). The states persist across renderAll calls, so each
 * call continues from the previous block, and the ramp and release tests depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <algorithm>

#include "EngineTestSupport.h"
#include "synth_a/engine/Oscillator.h"

namespace synth_a {
namespace {

// 2π as a float, the range the phases in these tests run over.
constexpr float kTwoPi = 6.2831855f;
using test::peak;

class OscillatorTest : public ::testing::Test {
protected:
    // The tables are acquired for each test and released in TearDown, so every acquire is
    // balanced.
    void SetUp() override {
        tables = acquireLookupTables();
        loadDefaultParameters(p);
        voice = OscillatorVoice{440.f, 1.f, true, &modulation, tables, 44100, {0.f, 0.f}};
    }
    void TearDown() override { releaseLookupTables(); }

    // Sets oscillator k's parameter at this offset from a real value.
    void set(int k, int offset, float real) { p.setReal(param::osc(k, offset), real); }
    OscillatorSettings osc(int k) const { return readOscillatorSettings(p, k); }

    // Renders every oscillator for one block into fresh buffers.
    int renderAll(std::vector<float>& left, std::vector<float>& right) {
        left.assign(kBlockSize, 0.f);
        right.assign(kBlockSize, 0.f);
        const OscillatorSettings s[3] = {osc(0), osc(1), osc(2)};
        // The tests expect this count to be 2 for one sounding oscillator, 6 with three unison
        // copies, and 0 once a released voice has ramped out.
        return renderOscillators(states, s, readUnisonSettings(p), voice, left.data(),
                                 right.data());
    }

    ParameterSet p;
    Modulation modulation;
    const LookupTables* tables = nullptr;
    OscillatorVoice voice{};
    // Carried across renderAll calls; UnisonCopiesRenderOnlyUpToTheCount indexes it three entries
    // per copy, with copy 2 starting at 6 and copy 3 at 9.
    OscillatorState states[kOscillatorStates];
};

// Worked cases: each octave step doubles; a semitone adds semitone/12 to the octave factor rather
// than multiplying, so -12 at octave 0 gives 0 Hz; detune adds 64/768 per unit above zero and
// 16/768 per unit below; a nonzero pitch replaces the note (pitch 10 gives 100 Hz).
TEST_F(OscillatorTest, FrequencyRules) {
    using namespace param;
    struct Case {
        const char* what;
        int octave, semitone;
        float detuneLeft, pitch, expected;
    };
    const Case cases[] = {
        {"note", 0, 0, 0.f, 0.f, 440.f},
        {"octave up", 1, 0, 0.f, 0.f, 880.f},
        {"two octaves down", -2, 0, 0.f, 0.f, 110.f},
        {"semitone 7 adds 7/12 to the octave factor", 0, 7, 0.f, 0.f, 440.f * (1.f + 7.f / 12.f)},
        {"semitone -12 cancels octave 0", 0, -12, 0.f, 0.f, 0.f},
        {"detune 1", 0, 0, 1.f, 0.f, 440.f * (1.f + 64.f / 768.f)},
        {"detune -0.5", 0, 0, -0.5f, 0.f, 440.f * (1.f - 8.f / 768.f)},
        {"fixed pitch 10 -> 100 Hz", 0, 0, 0.f, 10.f, 100.f},
    };
    // All cases share one fixture, so each case sets all four parameters to undo the one before.
    for (const Case& c : cases) {
        set(0, OscOctave, c.octave);
        set(0, OscSemitone, c.semitone);
        set(0, OscDetuneLeft, c.detuneLeft);
        set(0, OscPitch, c.pitch);
        EXPECT_NEAR(sideFrequency(osc(0), voice, false, 0.0), c.expected, 1e-3f) << c.what;
    }
}

// With left detune 1, an added unison amount of 4 still gives the detune-1 frequency, so the sum
// is limited; the right side given -0.5 ends at the detune -0.5 frequency.
TEST_F(OscillatorTest, UnisonDetuneIsClampedAndMirroredOnTheRightSide) {
    set(0, param::OscDetuneLeft, 1.f);
    EXPECT_NEAR(sideFrequency(osc(0), voice, false, 4.0), 440.f * (1.f + 64.f / 768.f), 1e-3f);
    EXPECT_NEAR(sideFrequency(osc(0), voice, true, -0.5), 440.f * (1.f - 8.f / 768.f), 1e-3f);
}

// Pan 0.5 under law 1 gives √0.5 ≈ 0.707 on each side; under law 0 the left gain is 1 - pan and
// the right is pan, so pan 0.25 gives 0.75 and 0.25.
TEST_F(OscillatorTest, PanLaws) {
    using namespace param;
    set(0, OscPan, 0.5f);
    set(0, OscPanLaw, 1.f);
    EXPECT_NEAR(sideGain(osc(0), voice, false, 0.0), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(sideGain(osc(0), voice, true, 0.0), std::sqrt(0.5f), 1e-4f);
    set(0, OscPanLaw, 0.f);
    EXPECT_FLOAT_EQ(sideGain(osc(0), voice, false, 0.0), 0.5f);
    set(0, OscPan, 0.25f);
    EXPECT_FLOAT_EQ(sideGain(osc(0), voice, false, 0.0), 0.75f);
    EXPECT_FLOAT_EQ(sideGain(osc(0), voice, true, 0.0), 0.25f);
}

TEST_F(OscillatorTest, UnisonSpreadLowersBothSidesAtCentre) {
    // Spread 1 with 3 copies: copy 2 pans its sides by +-0.1667.
    set(0, param::OscPan, 0.5f);
    // The spread goes to the left side as +2/3 and to the right as -2/3; both gains then fall from
    // √0.5 ≈ 0.707 to √(1/3) ≈ 0.577.
    const double spread = (1.0 / 3) * 2;
    const float left = sideGain(osc(0), voice, false, spread);
    const float right = sideGain(osc(0), voice, true, -spread);
    EXPECT_NEAR(left, std::sqrt(1.f / 3.f), 1e-3f);
    EXPECT_NEAR(right, std::sqrt(1.f / 3.f), 1e-3f);
    EXPECT_LT(left, std::sqrt(0.5f));
}

// Without PWM the threshold is 2π × pulse width, so 0.25 gives π/2; once a PWM rate is set, the
// second argument decides it, with 0.25 giving 1.95π and 0.75 giving 0.05π.
TEST_F(OscillatorTest, ThresholdFromPulseWidthOrPwm) {
    set(0, param::OscPulseWidth, 0.25f);
    EXPECT_FLOAT_EQ(sideThreshold(osc(0), 0.f), kTwoPi * 0.25f);
    set(0, param::OscPwmRate, 1.f);
    EXPECT_NEAR(sideThreshold(osc(0), 0.25f), 3.1415927f * 1.95f, 1e-4f);
    EXPECT_NEAR(sideThreshold(osc(0), 0.75f), 3.1415927f * 0.05f, 1e-4f);
}

// Both modes scale their output by the signal already in the buffer (the FM test below gets 0.5 ×
// sine for input 0.5), so zero buffers stay zero even though the oscillator is still counted as
// sounding.
TEST_F(OscillatorTest, RingAndFmWithNothingBeforeThemAreSilent) {
    for (int combine : {1, 2}) {
        set(0, param::OscCombine, static_cast<float>(combine));
        std::vector<float> l, r;
        EXPECT_EQ(renderAll(l, r), 2);
        EXPECT_EQ(*std::max_element(l.begin(), l.end()), 0.f) << combine;
        EXPECT_EQ(*std::min_element(r.begin(), r.end()), 0.f) << combine;
    }
}

TEST_F(OscillatorTest, RingModulationSquaresItsDriveAfterEachWrap) {
    using namespace param;
    set(0, OscWaveform, 4.f);  // pulse, +1 over the first half cycle
    set(0, OscCombine, 1.f);
    set(0, OscDrive, 2.f);
    // This buffer is the incoming signal that ring modulation multiplies; renderSide writes its
    // result over it.
    std::vector<float> buf(kBlockSize, 0.1f);
    // 882 Hz at 44.1 kHz with the renderer's factor 0.5: 100 samples per cycle.
    renderSide(osc(0), *tables, 44100, 882.f, sideThreshold(osc(0), 0.f), 0.f, 1.f, 1.f,
               buf.data());
    EXPECT_FLOAT_EQ(buf[10], 0.2f);    // first segment: Drive
    EXPECT_FLOAT_EQ(buf[60], -0.2f);
    EXPECT_FLOAT_EQ(buf[110], 0.4f);   // after one wrap: Drive squared
    EXPECT_FLOAT_EQ(buf[210], 1.f);    // Drive^4 = 16: clipped
}

TEST_F(OscillatorTest, FrequencyModulationBendsThePhaseByTheIncomingSignal) {
    using namespace param;
    set(0, OscWaveform, 1.f);
    set(0, OscCombine, 2.f);
    set(0, OscFmStrength, 1.f);
    set(0, OscDrive, 1.f);
    std::vector<float> buf(kBlockSize, 0.5f);
    // renderSide returns the phase it reached. With input 0.5 and strength 1, each sample steps
    // (0.5 × 1 + 1) = 1.5 increments, so 256 samples end at 384 increments, and each sample is the
    // input times that sine.
    const float phase = renderSide(osc(0), *tables, 44100, 200.f, 0.f, 0.f, 1.f, 1.f, buf.data());
    const float inc = kTwoPi / 44100.f * 0.5f * 200.f;
    EXPECT_NEAR(phase, 256 * 1.5f * inc, 1e-3f);  // (x fm + 1) x increment per sample
    for (int i : {0, 40, 100, 255})
        EXPECT_NEAR(buf[i], 0.5f * std::sin(1.5f * inc * i), 2e-3f) << i;
}

// Semitone -12 at octave 0 gives 0 Hz (see FrequencyRules): the left buffer stays all zero, yet
// renderAll still counts the oscillator's two sides.
TEST_F(OscillatorTest, ZeroFrequencyWritesNothingButStillSounds) {
    set(0, param::OscSemitone, -12.f);
    std::vector<float> l, r;
    EXPECT_EQ(renderAll(l, r), 2);
    for (float v : l) ASSERT_EQ(v, 0.f);
}

TEST_F(OscillatorTest, AccumulateClipsTheSumAndLaterAmplitudeScalesEverything) {
    using namespace param;
    set(0, OscPanLaw, 0.f);
    set(0, OscPan, 0.f);  // left gain 1
    set(1, OscWaveform, 4.f);
    set(1, OscPanLaw, 0.f);
    set(1, OscPan, 0.f);
    std::vector<float> l, r;
    renderAll(l, r);  // ramps in from 0
    renderAll(l, r);  // steady: two pulses in phase sum to 2 and clip to 1
    for (float v : l) ASSERT_FLOAT_EQ(std::fabs(v), 1.f);

    set(2, OscWaveform, 4.f);
    set(2, OscPulseWidth, 0.01f);  // almost always -1
    set(2, OscAmplitude, 0.5f);
    set(2, OscPanLaw, 0.f);
    set(2, OscPan, 0.f);
    // Two more blocks let oscillator 2 ramp in; its amplitude 0.5 then scales the clipped ±1 sum,
    // so the peak is exactly 0.5.
    renderAll(l, r);
    renderAll(l, r);
    for (float v : l) ASSERT_LE(std::fabs(v), 0.5f);
    EXPECT_FLOAT_EQ(peak(l), 0.5f);
}

TEST_F(OscillatorTest, WavetableFollowsThePulseWidthFrame) {
    using namespace param;
    set(0, OscWaveform, 6.f);
    set(0, OscPulseWidth, 0.5f);  // frame 31
    OscillatorSettings s = osc(0);
    std::vector<float> out(kBlockSize, 0.f);
    const float threshold = sideThreshold(s, 0.f);
    renderSide(s, *tables, 44100, 440.f, threshold, 0.f, 1.f, 1.f, out.data());
    const float inc = kTwoPi / 44100.f * 0.5f * 440.f;
    float phase = 0.f;
    for (int i = 0; i < 20; ++i) {
        // With pulse width 0.5, each sample is frame 31 of set 0 read without interpolation at
        // index phase × 2047 / 2π, truncated.
        EXPECT_FLOAT_EQ(out[i], tables->wavetables[0][31][static_cast<int>(phase * 2047.f / kTwoPi)]);
        phase += inc;
    }
}

// After one gated block the gate drops: the next block ramps from the last amplitude to near zero
// and still returns 2, and the one after returns 0.
TEST_F(OscillatorTest, ReleasedKeyRampsOutThenStops) {
    std::vector<float> l, r;
    renderAll(l, r);
    EXPECT_GT(peak(l), 0.4f);
    voice.gate = false;
    EXPECT_EQ(renderAll(l, r), 2);  // ramps from the last amplitude to 0
    EXPECT_LT(std::fabs(l.back()), 0.01f);
    EXPECT_EQ(renderAll(l, r), 0);  // inactive now
}

// Fifty blocks of strength-3 FM at drive 10 fed by a sine: every sample must stay finite and every
// stored left phase within 0..2π, so negative phase steps wrap back into the table range.
TEST_F(OscillatorTest, StrongNegativeFmStaysInsideTheTables) {
    using namespace param;
    set(0, OscWaveform, 1.f);  // sine into a sine FM'd by it
    set(1, OscWaveform, 6.f);
    set(1, OscCombine, 2.f);
    set(1, OscFmStrength, 3.f);
    set(1, OscDrive, 10.f);
    std::vector<float> l, r;
    for (int b = 0; b < 50; ++b) {
        renderAll(l, r);
        for (float v : l) ASSERT_TRUE(std::isfinite(v));
    }
    EXPECT_GT(peak(l), 0.f);
    for (const OscillatorState& s : states) {
        EXPECT_GE(s.leftPhase, 0.f);
        EXPECT_LE(s.leftPhase, kTwoPi);
    }
}

// Unison 3 renders copies 0 to 2 only: six sides are counted, copy 2's first state (index 6) gains
// amplitude, and copy 3's (index 9) keeps 0.
TEST_F(OscillatorTest, UnisonCopiesRenderOnlyUpToTheCount) {
    p.setReal(param::UnisonCount, 3.f);
    std::vector<float> l, r;
    EXPECT_EQ(renderAll(l, r), 6);
    EXPECT_EQ(states[9].leftAmp, 0.f);  // copy 3 untouched
    EXPECT_GT(states[6].leftAmp, 0.f);
}

}  // namespace
}  // namespace synth_a
