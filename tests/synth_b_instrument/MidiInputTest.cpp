/*
 * Exercises the MIDI input of the Instrument fixture, where note-ons take one of six voice slots
 * and tests read back slot notes, gate levels and sounding voice counts. A Recorder listens to
 * named outputs of the control object and collects (name, value) pairs only while its recording
 * flag is set, so tests switch it on after the setup they do not want to see. Cases cover slot
 * order, repeated notes, velocity, hold, unisono key memory, pitch bend scaling, program change,
 * fixed controllers, all-notes-off and out-of-range data.
 */
#include <gtest/gtest.h>

#include "InstrumentFixture.h"

namespace synth_b::test {
namespace {

// Gate per unit of velocity, so velocity v gives v times this and 127 gives 1.
constexpr float kOneOver127 = 0.007874016f;

// Linear search for the first slot holding the note; -1 when none does, which tests read as
// dropped or released.
int slotOf(const MidiInput& midi, int note) {
    for (int i = 0; i < midi.slotCount(); ++i)
        if (midi.slots[static_cast<size_t>(i)].note == note) return i;
    return -1;
}

TEST(MidiInput, SeventhKeyFindsNoSlotUntilOneIsReleased) {
    Instrument in;
    Recorder rec(&in.context);
    rec.listen(in.control.get(), "keypress");
    rec.recording = true;
    // Seven keys but six slots: 60 to 65 fill slots 0 to 5 and 66 finds none.
    for (int k = 0; k < 7; ++k) in.noteOn(60 + k);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(slotOf(*in.midi, 60 + k), k);
    EXPECT_EQ(slotOf(*in.midi, 66), -1);
    EXPECT_EQ(in.soundingVoices(), 6);
    EXPECT_EQ(rec.events.size(), 7u);  // the dropped note is still announced

    // Releasing 62 frees slot 2, so its gate falls to 0 and the next note, 70, lands there.
    in.noteOff(62);
    EXPECT_FLOAT_EQ(in.gate(2), 0.0f);
    in.noteOn(70);
    EXPECT_EQ(slotOf(*in.midi, 70), 2);
    EXPECT_GT(in.gate(2), 0.0f);
}

TEST(MidiInput, NewNotesTakeTheSlotAfterTheLastOneUsed) {
    Instrument in;
    for (int k = 0; k < 8; ++k) {
        in.noteOn(60);
        // A released slot is not reused at once: round k lands on k % 6, so rounds 6 and 7 wrap to
        // slots 0 and 1.
        EXPECT_EQ(slotOf(*in.midi, 60), k % 6);
        in.noteOff(60);
    }
}

TEST(MidiInput, RepeatedNoteOnNeitherRetriggersNorTakesASecondSlot) {
    Instrument in;
    Recorder rec(&in.context);
    rec.listen(in.control.get(), "voice0_gate");
    in.noteOn(60);
    // Recording starts after the first note-on, so any gate event seen comes from the repeat
    // alone.
    rec.recording = true;
    in.noteOn(60);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(slotOf(*in.midi, 60), 0);
    // Slot 1 still holds the empty marker -1, so the repeat took no second slot.
    EXPECT_EQ(in.midi->slots[1].note, -1);
}

TEST(MidiInput, VelocityCountsOnlyWhenSwitchedOn) {
    Instrument in;
    in.noteOn(60, 50);
    // With velocity off, velocity 50 still gives the full gate.
    EXPECT_FLOAT_EQ(in.gate(0), 127 * kOneOver127);
    in.set("midi_velocity", 1.0f);
    in.noteOn(62, 50);
    // With velocity on, the gate follows it: 50/127, about 0.39.
    EXPECT_FLOAT_EQ(in.gate(1), 50 * kOneOver127);
}

TEST(MidiInput, HoldKeepsNotesUntilItIsReleased) {
    Instrument in;
    in.set("hold_switch", 1.0f);
    in.noteOn(60);
    in.noteOn(64);
    in.noteOff(60);
    in.noteOff(64);
    // Both releases are held while hold_switch is 1; switching it to 0 releases them at once and
    // empties the slots.
    EXPECT_EQ(in.soundingVoices(), 2);
    in.set("hold_switch", 0.0f);
    EXPECT_EQ(in.soundingVoices(), 0);
    EXPECT_EQ(in.midi->slots[0].note, -1);
}

TEST(MidiInput, UnisonoFallsBackToTheLatestHeldKeyAtFullVelocity) {
    Instrument in;
    in.set("unisono", 1.0f);
    in.set("midi_velocity", 1.0f);
    in.noteOn(60, 90);
    in.noteOn(64, 40);
    // In unisono slot 0 carries the newest key and all six voices sound it.
    EXPECT_EQ(in.midi->slots[0].note, 64);
    EXPECT_EQ(in.soundingVoices(), 6);

    Recorder rec(&in.context);
    rec.listen(in.control.get(), "voice0_gate");
    rec.recording = true;
    // The older key 60 goes up while 64, played at velocity 40, stays down.
    in.noteOff(60);
    // Every voice closes, then note 64 starts again at full velocity.
    ASSERT_GE(rec.events.size(), 2u);
    EXPECT_FLOAT_EQ(rec.events.front().second, 0.0f);
    // The last gate is 127/127 although velocity mode is on and 64 came with 40.
    EXPECT_FLOAT_EQ(rec.events.back().second, 127 * kOneOver127);
    EXPECT_EQ(in.midi->slots[0].note, 64);
    EXPECT_EQ(in.soundingVoices(), 6);

    in.noteOff(64);
    EXPECT_EQ(in.soundingVoices(), 0);
}

TEST(MidiInput, UnisonoRemembersOnlyTheLastSixKeys) {
    Instrument in;
    in.set("unisono", 1.0f);
    // Seven keys against a six-key memory.
    for (int k = 0; k < 7; ++k) in.noteOn(60 + k);
    EXPECT_EQ(in.midi->noteStamps[60], -1);  // the first key is forgotten
    // Each release from the top falls back to the next earlier key: 66 gives 65, down to 62 giving
    // 61.
    for (int k = 6; k >= 2; --k) {
        in.noteOff(60 + k);
        EXPECT_EQ(in.midi->slots[0].note, 60 + k - 1);
    }
    // With 60 forgotten, releasing 61 leaves nothing to fall back to.
    in.noteOff(61);
    EXPECT_EQ(in.midi->slots[0].note, -1);
    EXPECT_EQ(in.soundingVoices(), 0);
}

TEST(MidiInput, PitchBendSpansMinusOneToJustBelowOne) {
    Instrument in;
    struct Case {
        int lsb, msb;
        float bender;
    };
    // The cases fit (msb * 128 + lsb - 8192) / 8192: (0, 32) gives -4096 / 8192 = -0.5, and (127,
    // 127) gives the top value 8191/8192.
    const Case cases[] = {{0, 64, 0.0f}, {127, 127, 8191.0f / 8192.0f}, {0, 0, -1.0f}, {0, 32, -0.5f}};
    for (const Case& c : cases) {
        // The message is sent on channel 3 and still sets the bender.
        in.midi->handleMessage(0xE0, 3, c.lsb, c.msb);
        EXPECT_FLOAT_EQ(in.get("bender"), c.bender);
    }
}

TEST(MidiInput, ProgramChangeStoresTheProgramLeftThenLoadsTheNewOne) {
    Instrument in;
    in.set("patch_change", 2.0f);
    ASSERT_EQ(in.midi->currentProgram, 2);
    in.set("vcf_frq", 0.123f);  // an edit to program 2

    Recorder rec(&in.context);
    rec.listen(in.control.get(), "patch_store");
    rec.listen(in.control.get(), "patch_change");
    rec.recording = true;
    // The change to 5 must emit patch_store with the program left, 2, and only then patch_change
    // with 5.
    in.midi->handleMessage(0xC0, 0, 5, 0);
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[0], (std::pair<std::string, float>{"patch_store", 2.0f}));
    EXPECT_EQ(rec.events[1], (std::pair<std::string, float>{"patch_change", 5.0f}));
    EXPECT_EQ(in.midi->currentProgram, 5);
    // The edit survives in store slot 2, and the live value now comes from slot 5.
    EXPECT_FLOAT_EQ(in.store[2].vcfFrq, 0.123f);
    EXPECT_FLOAT_EQ(in.get("vcf_frq"), in.store[5].vcfFrq);
}

TEST(MidiInput, VolumeAndPanControllersAreFixedAndNeverLearned) {
    Instrument in;
    in.set("midi_learn", 1.0f);
    in.set("vcf_frq", 0.4f);
    // Controllers 7 and 10 set volume and panning directly to value/127 even while learning is
    // armed with vcf_frq touched.
    in.controller(7, 100);
    in.controller(10, 20);
    EXPECT_FLOAT_EQ(in.get("volume"), 100 * kOneOver127);
    EXPECT_FLOAT_EQ(in.get("panning"), 20 * kOneOver127);
    EXPECT_TRUE(in.control->learnMode);  // still waiting for a learnable controller
    // -1 in the map means no binding.
    EXPECT_EQ(in.control->controllerMap[7], -1);
    EXPECT_EQ(in.control->controllerMap[10], -1);
}

TEST(MidiInput, AllNotesOffReleasesSlotsButKeepsUnisonoMemory) {
    Instrument in;
    in.noteOn(60);
    in.noteOn(62);
    in.controller(123, 0);
    EXPECT_EQ(in.soundingVoices(), 0);
    EXPECT_EQ(in.midi->slots[0].note, -1);

    in.set("unisono", 1.0f);
    in.noteOn(60);
    in.noteOn(64);
    // In unisono the message silences the voices but leaves the key history in place.
    in.controller(123, 0);
    EXPECT_EQ(in.soundingVoices(), 0);
    in.noteOff(64);  // the remembered key comes back
    EXPECT_EQ(in.midi->slots[0].note, 60);
    EXPECT_EQ(in.soundingVoices(), 6);
}

TEST(MidiInput, IgnoresDataOutsideMidiRange) {
    Instrument in;
    // Notes 200 and -3, the direct calls with 128 and 500, and controller 300 must all change
    // nothing, leaving only note 60 sounding below.
    in.noteOn(200);
    in.noteOff(-3);
    in.midi->assignNote(128, 127);
    in.midi->releaseNote(500);
    in.controller(300, 64);
    in.noteOn(60, 255);  // velocity limited
    EXPECT_EQ(in.soundingVoices(), 1);
    in.set("midi_velocity", 1.0f);
    in.noteOn(61, 255);
    // Velocity 255 in velocity mode may not lift the gate above 1.
    EXPECT_LE(in.gate(1), 1.0f);
    in.midi->handleMessage(0xA0, 0, 60, 10);  // aftertouch: ignored
    // Neither message is followed by a check; they only need to be handled without effect on the
    // test.
    in.midi->handleMessage(0xF0, 0, 0, 0);
}

}  // namespace
}  // namespace synth_b::test
