// The engine's per-instance keyboard under Scala tunings: a twelve-tone
// scale changes nothing, other tunings move every key, glide and bend work
// from the tuned pitch, and keys a map leaves out stay silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "TuningTexts.h"
#include "EngineTestSupport.h"

namespace synth_a {
namespace {

using test::EngineFixture;
using test::peak;
using test::zeroCrossingFrequency;

using testsupport::kTwelveTone;
// A keyboard map for the scale; the tests below play key 69 at 432 Hz, find key 61 silent and key
// 62 playing.
const char* const kWhiteKeysAt432 = "12\n0\n127\n60\n69\n432.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

class TuningTest : public ::testing::Test, public EngineFixture {
protected:
    // Reads the scale and map against the standard keyboard, fails the test with the reader's
    // message on error, and installs the result as the engine's note tuning.
    void tune(const char* scale, const char* map = "") {
        const auto keys = tuning::readTuning({scale, map}, standardKeyboard(*core().tables));
        ASSERT_TRUE(keys) << keys.error.message();
        core().tuning = noteTuning(*keys.value, *core().tables);
    }
    // Plays the note as a sine on oscillator 0 and returns the frequency measured from zero
    // crossings of the rendered left channel.
    double playedFrequency(int note) {
        params().setReal(param::osc(0, param::OscWaveform), 1.f);  // sine
        noteOn(0, note);
        return zeroCrossingFrequency(render(0, 44100).left, 44100, 2048);
    }
};

TEST_F(TuningTest, TwelveToneScaleKeepsTheNoteTableBitForBit) {
    tune(kTwelveTone);
    const NoteTuning standard = standardNoteTuning(*core().tables);
    EXPECT_EQ(std::memcmp(core().tuning.frequency, standard.frequency, sizeof standard.frequency), 0);
    EXPECT_EQ(std::memcmp(core().tuning.frequency, core().tables->noteTable, sizeof standard.frequency), 0);
    for (bool plays : core().tuning.plays) EXPECT_TRUE(plays);
}

TEST_F(TuningTest, KeyboardMapMovesTheReferenceAndBendFollows) {
    tune(kTwelveTone, kWhiteKeysAt432);
    params().setReal(param::PwSemitones, 2.f);
    EXPECT_NEAR(playedFrequency(69), 432.0, 0.02);
    midi(0xE0, 0x7F, 0x7F);  // full bend up: 8191/8192 of two semitones
    render(0, 2048);
    const double bent = zeroCrossingFrequency(render(0, 44100).left, 44100, 0);
    // Measured in cents against 432 Hz: a full bend of two semitones is 200 × 8191/8192 ≈ 199.98
    // cents, within 0.5.
    EXPECT_NEAR(1200.0 * std::log2(bent / 432.0), 200.0 * 8191.0 / 8192.0, 0.5);
}

TEST_F(TuningTest, NineteenEqualStepsFromMiddleC) {
    std::string scale = "19\n19\n";
    for (int d = 1; d < 19; ++d) scale += std::to_string(d * 1200.0 / 19.0) + "\n";
    tune((scale + "2/1\n").c_str());
    const double middleC = core().tables->noteTable[60] * 0.5;  // the table sounds an octave lower
    // Key 65 is five 19-tone steps above key 60, 5 × 1200/19 ≈ 315.8 cents.
    EXPECT_NEAR(1200.0 * std::log2(playedFrequency(65) / middleC), 5 * 1200.0 / 19.0, 0.1);
}

TEST_F(TuningTest, UnmappedKeysStartNoVoice) {
    tune(kTwelveTone, kWhiteKeysAt432);
    noteOn(0, 61);
    EXPECT_EQ(activeVoices(), 0);
    EXPECT_EQ(peak(render(0, 4096).left), 0.f);
    noteOn(0, 62);
    EXPECT_EQ(activeVoices(), 1);
}

TEST_F(TuningTest, GlideRunsBetweenTunedPitches) {
    tune(kTwelveTone, kWhiteKeysAt432);
    params().setReal(param::MaxPoly, 1.f);
    params().setReal(param::Glide, 0.1f);
    noteOn(0, 60);
    noteOn(0, 69);
    const Voice& v = core().voices[0];
    EXPECT_FLOAT_EQ(v.frequency, core().tuning.frequency[60]);
    // The glide starts at the tuned frequency of key 60 and heads for twice 432 Hz, stored an
    // octave above where it sounds like the note table.
    EXPECT_FLOAT_EQ(v.targetFrequency, 2.f * 432.f);
}

}  // namespace
}  // namespace synth_a
