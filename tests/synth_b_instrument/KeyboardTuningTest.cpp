// The keyboard under Scala tunings: a twelve-tone scale changes no pitch,
// other tunings move the keys with octave switch, transposition and master
// tune on top, and keys a map leaves out gate nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TuningTexts.h"
#include "InstrumentFixture.h"

namespace synth_b::test {
namespace {

using testsupport::kTwelveTone;
const char* const kWhiteKeysAt432 = "12\n0\n127\n60\n69\n432.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

void tune(Instrument& in, const char* scale, const char* map = "") {
    const auto keys = tuning::readTuning({scale, map}, CorvelKeyboard::standardKeyboard());
    ASSERT_TRUE(keys) << keys.error.message();
    in.keyboard->setTuning(*keys.value);
}

double cents(double a, double b) { return 1200.0 * std::log2(a / b); }

// The pitch of the one voice sounding (voices take turns from note to note).
float soundingPitch(const Instrument& in) {
    for (int v = 0; v < Instrument::kVoices; ++v)
        if (in.gate(v) > 0.0f) return in.pitch(v);
    return 0.0f;
}

TEST(KeyboardTuning, TwelveToneScaleGivesEveryKeyTheSamePitchBitForBit) {
    for (float octave : {-1.0f, 0.0f, 1.0f}) {
        Instrument plain, tuned;
        tune(tuned, kTwelveTone);
        for (Instrument* in : {&plain, &tuned}) {
            in->set("octave_transpose", octave);
            in->set("master_tune", 0.7f);
        }
        for (int note = 0; note < 128; ++note) {
            plain.noteOn(note);
            tuned.noteOn(note);
            ASSERT_GT(soundingPitch(plain), 0.0f);
            ASSERT_EQ(soundingPitch(plain), soundingPitch(tuned)) << "note " << note << ", octave " << octave;
            plain.noteOff(note);
            tuned.noteOff(note);
        }
    }
}

TEST(KeyboardTuning, MapMovesTheReferenceWithOctaveAndMasterTuneOnTop) {
    Instrument in;
    tune(in, kTwelveTone, kWhiteKeysAt432);
    in.set("octave_transpose", 0.0f);
    in.noteOn(69);
    EXPECT_NEAR(in.pitchHz(0), 432.0, 1e-3);
    in.set("octave_transpose", 1.0f);  // an octave down, sounding note included
    EXPECT_NEAR(in.pitchHz(0), 216.0, 1e-3);
    in.set("master_tune", 1.0f);  // a semitone up
    EXPECT_NEAR(cents(in.pitchHz(0), 216.0), 100.0, 0.01);
    in.noteOn(71);  // a new note with both applied
    EXPECT_NEAR(cents(in.pitchHz(1), 216.0), 300.0, 0.01);
}

TEST(KeyboardTuning, NineteenEqualStepsFromMiddleC) {
    std::string scale = "19\n19\n";
    for (int d = 1; d < 19; ++d) scale += std::to_string(d * 1200.0 / 19.0) + "\n";
    Instrument in;
    tune(in, (scale + "2/1\n").c_str());
    in.set("octave_transpose", 0.0f);
    for (int note : {41, 60, 65, 79, 100}) {
        in.noteOn(note);
        const double hz = soundingPitch(in) * in.context.nyquist;
        EXPECT_NEAR(cents(hz, kNoteFrequencies[60]), (note - 60) * 1200.0 / 19.0, 0.1) << note;
        in.noteOff(note);
    }
}

TEST(KeyboardTuning, UnmappedKeysGateNoVoice) {
    for (float unisono : {0.0f, 1.0f}) {
        Instrument in;
        tune(in, kTwelveTone, kWhiteKeysAt432);
        in.set("unisono", unisono);
        in.noteOn(61);
        EXPECT_EQ(in.soundingVoices(), 0) << "unisono " << unisono;
        in.noteOff(61);
        in.noteOn(62);
        EXPECT_GT(in.soundingVoices(), 0) << "unisono " << unisono;
    }
}

}  // namespace
}  // namespace synth_b::test
