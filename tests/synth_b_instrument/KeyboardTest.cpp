/*
 * Drives CorvelKeyboard through MIDI note and control changes and checks the voice outputs it
 * emits. Covered are pitch before gate, transposition by key and by octave switch, clamping to the
 * note table, master tune, unison detune, stereo placement, and storing and loading programs. Each
 * test builds a fresh Instrument with the octave switch centred and reads pitches, gates and pans
 * back from the control outputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "InstrumentFixture.h"

namespace synth_b::test {
namespace {

float hz(int note) { return kNoteFrequencies[static_cast<size_t>(note)]; }

// An instrument on program 0 with the octave switch centred, so that keys
// play their own pitch.
struct Keyboard : Instrument {
    // Program 0 stores the octave switch at -1, which plays an octave up, so centring it gives
    // keys their own pitch.
    Keyboard() { set("octave_transpose", 0.0f); }
};

TEST(CorvelKeyboard, PolyphonicNotesSetPitchBeforeGate) {
    Keyboard in;
    Recorder rec(&in.context);
    rec.listen(in.control.get(), "voice1_pitch");
    rec.listen(in.control.get(), "voice1_gate");
    in.noteOn(57);
    rec.recording = true;
    in.noteOn(69);
    EXPECT_EQ(rec.namesOnly(), (std::vector<std::string>{"voice1_pitch", "voice1_gate"}));
    EXPECT_FLOAT_EQ(in.pitchHz(1), 440.0f);
    EXPECT_FLOAT_EQ(in.pitchHz(0), 220.0f);
    in.noteOff(69);
    EXPECT_FLOAT_EQ(in.gate(1), 0.0f);
    EXPECT_GT(in.gate(0), 0.0f);
}

TEST(CorvelKeyboard, TransposeModeKeysSetThePitchClassAndGateNothing) {
    Keyboard in;
    in.set("transpose_switch", 1.0f);
    struct Case {
        int note, key;
    };
    // The key is the note's pitch class, note mod 12: 35 gives 11, 127 gives 7 and 0 gives 0.
    const Case cases[] = {{35, 11}, {59, 11}, {24, 0}, {60, 0}, {62, 2}, {41, 5}, {0, 0}, {127, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        in.noteOn(c.note);
        EXPECT_EQ(in.keyboard->transposeKey, c.key);
        EXPECT_EQ(in.soundingVoices(), 0);
        in.noteOff(c.note);
    }
}

TEST(CorvelKeyboard, TransposeKeyRetunesSoundingNotesAndLaterOnes) {
    Keyboard in;
    in.noteOn(60);
    in.set("transpose_switch", 1.0f);
    in.noteOn(62);  // key D: two semitones up
    // The sounding note is retuned at once: 60 plus key 2 sounds as 62.
    EXPECT_NEAR(in.pitchHz(0), hz(62), 0.01f);
    in.noteOff(62);
    in.set("transpose_switch", 0.0f);
    in.noteOn(64);
    // The key stays set after the switch goes off, so note 64 plus 2 sounds as 66.
    EXPECT_FLOAT_EQ(in.pitchHz(2), hz(66));
}

TEST(CorvelKeyboard, OctaveSwitchMovesSoundingNotesAtOnce) {
    Keyboard in;
    const int chord[] = {60, 64, 67};
    for (int n : chord) in.noteOn(n);
    in.set("octave_transpose", 1.0f);
    // Switch value 1 moves an octave down (half the frequency) and -1 an octave up (double), even
    // for notes already held.
    for (int v = 0; v < 3; ++v) EXPECT_FLOAT_EQ(in.pitchHz(v), hz(chord[v]) * 0.5f);
    in.set("octave_transpose", -1.0f);
    for (int v = 0; v < 3; ++v) EXPECT_FLOAT_EQ(in.pitchHz(v), hz(chord[v]) * 2.0f);
    in.noteOn(50);
    EXPECT_FLOAT_EQ(in.pitchHz(3), hz(62));  // -1 plays an octave higher
}

TEST(CorvelKeyboard, TunedNoteIndexIsLimitedToTheTable) {
    Keyboard in;
    in.set("octave_transpose", -1.0f);
    // With -1, key 127 would reach index 139 and is held at 127; with 1, key 3 would reach -9 and
    // is held at 0.
    in.noteOn(127);
    EXPECT_FLOAT_EQ(in.pitchHz(0), hz(127));
    in.set("octave_transpose", 1.0f);
    in.noteOn(3);
    EXPECT_FLOAT_EQ(in.pitchHz(1), hz(0));
}

TEST(CorvelKeyboard, MasterTuneSpansASemitoneAndEveryLoadCentresIt) {
    Keyboard in;
    in.noteOn(69);
    in.set("master_tune", 1.0f);
    // Master tune runs from one semitone down at 0 to one semitone up at 1, with 0.5 exact. At
    // 1.0, note 69 sounds 440 × 2^(1/12), about 466.16 Hz.
    EXPECT_NEAR(in.pitchHz(0), 440.0f * std::pow(2.0f, 1.0f / 12.0f), 0.01f);
    in.set("master_tune", 0.0f);
    EXPECT_NEAR(in.pitchHz(0), 440.0f * std::pow(2.0f, -1.0f / 12.0f), 0.01f);

    for (int program : {0, 7, 31, 124}) {
        SCOPED_TRACE(program);
        // Moving master tune off centre first shows that the load, and not a leftover value, puts
        // it back at 0.5 and resets the keyboard's offset to 0.
        in.set("master_tune", 0.9f);
        in.set("patch_change", static_cast<float>(program));
        EXPECT_FLOAT_EQ(in.get("master_tune"), 0.5f);
        EXPECT_FLOAT_EQ(in.keyboard->masterTune, 0.0f);
        // Octave switch and unisono come from the loaded program, so they are reset before
        // checking that note 69 sounds 440 Hz on the voice it took.
        in.set("octave_transpose", 0.0f);
        in.set("unisono", 0.0f);
        in.noteOn(69);
        EXPECT_FLOAT_EQ(in.pitchHz(in.midi->lastSlot), 440.0f);
        in.noteOff(69);
    }
}

TEST(CorvelKeyboard, UnisonoDetuneSpreadsVoicesByQuarterSemitones) {
    Keyboard in;
    in.set("unisono", 1.0f);
    in.set("unisono_detune", 0.5f);
    Recorder rec(&in.context);
    for (int v = 0; v < 6; ++v) {
        rec.listen(in.control.get(), "voice" + std::to_string(v) + "_pitch");
        rec.listen(in.control.get(), "voice" + std::to_string(v) + "_gate");
    }
    rec.recording = true;
    in.noteOn(69);
    // Each voice gets its pitch, then its gate, voice by voice.
    std::vector<std::string> expected;
    for (int v = 0; v < 6; ++v) {
        expected.push_back("voice" + std::to_string(v) + "_pitch");
        expected.push_back("voice" + std::to_string(v) + "_gate");
    }
    EXPECT_EQ(rec.namesOnly(), expected);
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.pitchHz(v), 440.0f);

    // These are offsets in semitones at full detune: the size grows by a quarter per voice and the
    // sign alternates. Voice 5 thus sits 1.25 semitones up, about 473 Hz instead of 440.
    const float up[] = {0.0f, 0.25f, -0.5f, 0.75f, -1.0f, 1.25f};
    in.set("unisono_detune", 1.0f);  // retunes the sounding voices
    for (int v = 0; v < 6; ++v) {
        EXPECT_FLOAT_EQ(in.keyboard->detuneOffsets[static_cast<size_t>(v)], up[v]);
        EXPECT_NEAR(in.pitchHz(v), 440.0f * std::pow(2.0f, up[v] / 12.0f), 0.01f);
    }
    in.set("unisono_detune", 0.0f);
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.keyboard->detuneOffsets[static_cast<size_t>(v)], -up[v]);
    in.noteOff(69);
    in.noteOn(57);  // new notes use the offsets too
    for (int v = 0; v < 6; ++v) EXPECT_NEAR(in.pitchHz(v), 220.0f * std::pow(2.0f, -up[v] / 12.0f), 0.01f);
}

TEST(CorvelKeyboard, StereoSwitchPlacesVoicesBySpread) {
    Keyboard in;
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.pan(v), 0.5f);
    in.set("stereo_switch", 0.0f);  // mono keeps a new instance's placement
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.pan(v), 0.5f);
    in.set("stereo_spread", 0.8f);  // remembered while mono
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.pan(v), 0.5f);
    in.set("stereo_switch", 1.0f);
    // Even voices go to 1 - spread and odd ones to spread. A spread of 0.8 puts them at 0.2 and
    // 0.8; 0.3 swaps the sides to 0.7 and 0.3.
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.pan(v), v % 2 ? 0.8f : 0.2f);
    in.set("stereo_spread", 0.3f);
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.pan(v), v % 2 ? 0.3f : 0.7f);
    in.set("stereo_switch", 0.0f);
    for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(in.pan(v), 0.5f);
}

TEST(CorvelKeyboard, StoreThenLoadRestoresEveryStoredControl) {
    Keyboard in;
    const ProgramRecord before = in.store[10];
    // A distinct in-range value per stored control.
    int i = 0;
    for (const ProgramControl& c : kProgramLoadOrder) {
        if (!c.field) continue;
        const int index = in.control->findOutputIndex(c.name);
        const ControlKind kind = in.control->kindOf(index);
        // With i counting 0, 1, 2 and so on, a continuous control gets (i mod 100 + 1)/127, a
        // switch alternates 0 and 1, and a three-way control cycles -1, 0, 1, so every value stays
        // within its kind's range.
        float v = static_cast<float>(i % 100 + 1) / 127.0f;
        if (kind == ControlKind::Switch) v = static_cast<float>(i % 2);
        if (kind == ControlKind::ThreeWay) v = static_cast<float>(i % 3 - 1);
        in.set(c.name, v);
        ++i;
    }
    std::vector<float> saved;
    for (const ProgramControl& c : kProgramLoadOrder) saved.push_back(in.get(c.name));
    in.set("bender", 0.25f);
    in.set("patch_store", 10.0f);
    EXPECT_EQ(in.store[10].reserved0, before.reserved0);
    EXPECT_STREQ(in.store[10].name, before.name);

    in.set("patch_change", 40.0f);
    // Changing master tune and bender between store and load shows that the load resets master
    // tune to 0.5 and leaves the bender alone.
    in.set("master_tune", 0.1f);
    in.set("bender", -0.75f);
    in.set("patch_change", 10.0f);
    size_t k = 0;
    for (const ProgramControl& c : kProgramLoadOrder) {
        SCOPED_TRACE(c.name);
        if (c.field)
            EXPECT_FLOAT_EQ(in.get(c.name), saved[k]);
        else
            EXPECT_FLOAT_EQ(in.get(c.name), 0.5f);  // master tune
        ++k;
    }
    EXPECT_FLOAT_EQ(in.get("bender"), -0.75f);  // not part of a program
}

TEST(CorvelKeyboard, LoadEmitsTheStoredControlsInItsFixedOrder) {
    Keyboard in;
    Recorder rec(&in.context);
    std::vector<std::string> expected;
    for (const ProgramControl& c : kProgramLoadOrder) {
        rec.listen(in.control.get(), c.name);
        expected.push_back(c.name);
    }
    rec.recording = true;
    in.keyboard->loadProgram(3);
    EXPECT_EQ(rec.namesOnly(), expected);
    EXPECT_EQ(expected.size(), 47u);
    EXPECT_EQ(expected[5], "master_tune");
}

TEST(CorvelKeyboard, ProgramNumbersOutsideTheStoreAreIgnored) {
    Keyboard in;
    in.set("vcf_frq", 0.77f);
    const ProgramRecord first = in.store[0];
    // These are out of range above and below, far beyond any index, and NaN; both loading and
    // storing ignore each one.
    for (float p : {125.0f, -1.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
        in.set("patch_change", p);
        in.set("patch_store", p);
        EXPECT_FLOAT_EQ(in.get("vcf_frq"), 0.77f);
    }
    EXPECT_FLOAT_EQ(in.store[0].vcfFrq, first.vcfFrq);
}

}  // namespace
}  // namespace synth_b::test
