/*
 * Checks the parameter table and ParameterSet: each entry's range and default, the short names and
 * labels, how a host's normalised value maps to a limited real value and an integer, the defaults
 * loadDefaultParameters sets, and the display texts. The fixture loads the defaults before every
 * test. Tests set values by norm or real and read them back through norm, real and integer, which
 * show that a norm is stored as given while the real value is clamped to the range. Display and
 * name copies write into caller buffers, and an index with no display leaves its buffer untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "synth_a/engine/Parameters.h"

namespace synth_a {
namespace {

class ParametersTest : public ::testing::Test {
protected:
    void SetUp() override { loadDefaultParameters(set); }
    ParameterSet set;
};

// Every entry must have a non-empty range with its default inside it; entry 238 has an empty name
// and index 248 is looked up directly.
TEST(ParameterTable, HasNamesRangesAndDefaultsWithinRange) {
    int longest = 0;
    for (int i = 0; i < kParameterCount; ++i) {
        const ParameterInfo& p = parameterInfo(i);
        EXPECT_LT(p.min, p.max) << i;
        EXPECT_GE(p.def, p.min) << i;
        EXPECT_LE(p.def, p.max) << i;
        longest = std::max<int>(longest, std::strlen(p.name));
    }
    // The longest name is exactly 9 characters, e.g. "E1Sustain".
    EXPECT_EQ(longest, 9);
    EXPECT_STREQ(parameterInfo(param::osc(1, param::OscWaveform)).name, "O2:Wavef");
    EXPECT_STREQ(parameterInfo(param::osc(2, param::OscPanEnv)).name, "O3:PEnv");
    EXPECT_STREQ(parameterInfo(param::lfo(3, param::LfoDepth)).name, "LFO4Dep");
    EXPECT_STREQ(parameterInfo(param::env(3, param::EnvPeak)).name, "E4Amp");
    EXPECT_STREQ(parameterInfo(param::ArpPattern1 + 31).name, "ArpPat32");
    EXPECT_STREQ(parameterInfo(param::Eq12000).name, "EQ12000");
    EXPECT_STREQ(parameterInfo(param::Unnamed238).name, "");
    EXPECT_STREQ(parameterInfo(248).name, "Flng4");
    EXPECT_STREQ(parameterInfo(param::CombDelay).label, "ms");
}

// setNorm keeps 1.7 as given, but real() limits it to Gain's top of 20; a NaN norm reads back as
// the bottom, -20, and a norm of -0.3 as waveform 0.
TEST_F(ParametersTest, RealValueIsLimitedButHostNormIsKept) {
    set.setNorm(param::Gain, 1.7f);
    EXPECT_FLOAT_EQ(set.norm(param::Gain), 1.7f);
    EXPECT_FLOAT_EQ(set.real(param::Gain), 20.f);
    set.setNorm(param::osc(0, param::OscWaveform), -0.3f);
    EXPECT_FLOAT_EQ(set.norm(param::osc(0, param::OscWaveform)), -0.3f);
    EXPECT_EQ(set.integer(param::osc(0, param::OscWaveform)), 0);
    set.setNorm(param::Gain, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(set.real(param::Gain), -20.f);  // never reaches the engine as NaN
}

// The cases fix the mapping: 2.5 gives 3 and 2.4999 gives 2, but -0.2 gives -1 and -1.3 gives -2,
// so a negative fraction moves the result down a whole step, while whole values stay as they are.
TEST_F(ParametersTest, IntegerValueRoundsByTheFractionKeepingItsSign) {
    struct Case {
        float real;
        int expected;
    };
    // "O1:Oct" spans -8..8, so every real value here is reachable.
    const Case cases[] = {{2.5f, 3}, {2.4999f, 2}, {-0.2f, -1}, {-1.3f, -2},
                          {-2.0f, -2}, {0.f, 0},   {7.6f, 8},   {-7.9f, -8}};
    const int oct = param::osc(0, param::OscOctave);
    for (const Case& c : cases) {
        set.setReal(oct, c.real);
        EXPECT_EQ(set.integer(oct), c.expected) << c.real;
    }
    set.setNorm(oct, 0.49f);  // real -0.16: one octave down
    EXPECT_EQ(set.integer(oct), -1);
    // A UnisonCount norm of 0 reads as 1 copy.
    set.setNorm(param::UnisonCount, 0.f);
    EXPECT_EQ(set.integer(param::UnisonCount), 1);
}

// setReal clamps before converting: a cutoff of 5000 stores norm 1 and -3 stores 0, while Gain 10
// in -20..20 stores (10 + 20) / 40 = 0.75.
TEST_F(ParametersTest, SetFromRealLimitsFirst) {
    set.setReal(param::LowPassCutoff, 5000.f);
    EXPECT_EQ(set.norm(param::LowPassCutoff), 1.f);
    set.setReal(param::LowPassCutoff, -3.f);
    EXPECT_EQ(set.norm(param::LowPassCutoff), 0.f);
    set.setReal(param::Gain, 10.f);
    EXPECT_FLOAT_EQ(set.norm(param::Gain), 0.75f);
}

TEST_F(ParametersTest, DefaultsReadBack) {
    EXPECT_EQ(set.integer(param::osc(0, param::OscWaveform)), 4);
    EXPECT_EQ(set.integer(param::osc(1, param::OscWaveform)), 0);
    EXPECT_FLOAT_EQ(set.real(param::MaxPoly), 10.f);
    EXPECT_FLOAT_EQ(set.real(param::env(0, param::EnvRelease)), 0.2f);
    EXPECT_FLOAT_EQ(set.real(param::LowPassCutoff), 100.f);
    EXPECT_EQ(set.integer(param::ArpTempo), 125);
    EXPECT_EQ(set.norm(param::UnisonSpread), 0.f);
}

// Each case sets a real value and expects true plus this text. Choices show names, Glide 0.25 and
// CombDelay 5 show ×1000 (250, 5000), fractions show as percent, pan 0.75 shows as 2 × 0.75 - 1 =
// 0.50, MaxPoly 10.7 truncates to 10, and waveforms 7 and 13 share one name.
TEST_F(ParametersTest, DisplayTexts) {
    struct Case {
        int index;
        float real;
        const char* text;
    };
    using namespace param;
    const Case cases[] = {
        {Gain, 1.5f, "1.50"},
        {FilterMode, 1.f, "parallel"},
        {FilterMode, 0.f, "serial"},
        {MaxPoly, 10.7f, "10"},
        {Glide, 0.25f, "250"},
        {osc(0, OscCombine), 0.f, "accumulate"},
        {osc(0, OscCombine), 1.f, "ringmod"},
        {osc(0, OscCombine), 2.f, "fm"},
        {osc(0, OscWaveform), 0.f, "off"},
        {osc(0, OscWaveform), 3.f, "sawtooth down"},
        {osc(0, OscWaveform), 6.f, "wavetable 1"},
        {osc(0, OscWaveform), 7.f, "wavetable 2"},
        {osc(0, OscWaveform), 13.f, "wavetable 2"},
        {osc(0, OscPhaseLeft), 0.5f, "180"},
        {osc(0, OscAmplitude), 0.5f, "50"},
        {osc(0, OscAmpLfo), 0.f, "none"},
        {osc(0, OscAmpLfo), 3.f, "3"},
        {osc(0, OscPan), 0.f, "left"},
        {osc(0, OscPan), 1.f, "right"},
        {osc(0, OscPan), 0.5f, "middle"},
        {osc(0, OscPan), 0.75f, "0.50"},
        {osc(0, OscPanLaw), 1.f, "eqpower"},
        {osc(2, OscPanLaw), 0.f, "linear"},
        {NoiseMode, 2.f, "pink"},
        {ArpMode, 2.f, "one shot"},
        {ArpMode, 3.f, "hold"},
        {ArpTime, 0.f, "midi"},
        {ArpTime, 1.f, "user"},
        {ArpOctaveDirection, 1.f, "down"},
        {ArpNoteOrder, 2.f, "high to low"},
        {ArpCutMode, 1.f, "lowpass"},
        {lfo(0, LfoRetrigger), 1.f, "on"},
        {lfo(0, LfoRetrigger), 0.f, "off"},
        {CombMode, 1.f, "subtract"},
        {CombDelay, 5.f, "5000"},
        {CombFeedback, 0.5f, "50"},
    };
    for (const Case& c : cases) {
        set.setReal(c.index, c.real);
        // Pre-filled so that a call which writes nothing still leaves "untouched" to compare
        // against.
        char text[32] = "untouched";
        EXPECT_TRUE(parameterDisplayText(set, c.index, text, sizeof text)) << c.index;
        EXPECT_STREQ(text, c.text) << "parameter " << c.index << " value " << c.real;
    }
}

// None of these indices, -1 and 249 among them, has a display: the call returns false and "keep"
// stays in the buffer.
TEST_F(ParametersTest, SilentDisplaysLeaveTheBufferAlone) {
    for (int index : {int(param::UnisonDetune), int(param::ArpPattern1), int(param::ChorusOn),
                      int(param::Eq100), 248, -1, 249}) {
        char text[16] = "keep";
        EXPECT_FALSE(parameterDisplayText(set, index, text, sizeof text)) << index;
        EXPECT_STREQ(text, "keep");
    }
}

// A 6-byte buffer gets the first 5 characters plus the terminator, a 16-byte one the whole name;
// index 400 gives an empty string.
TEST(ParameterNames, CopyIsBoundedAndTerminated) {
    char text[6];
    copyParameterName(param::env(0, param::EnvSustain), text, sizeof text);
    EXPECT_STREQ(text, "E1Sus");
    char full[16];
    copyParameterName(param::env(0, param::EnvSustain), full, sizeof full);
    EXPECT_STREQ(full, "E1Sustain");
    copyParameterLabel(param::osc(0, param::OscSemitone), full, sizeof full);
    EXPECT_STREQ(full, "semitones");
    copyParameterName(400, full, sizeof full);
    EXPECT_STREQ(full, "");
}

}  // namespace
}  // namespace synth_a
