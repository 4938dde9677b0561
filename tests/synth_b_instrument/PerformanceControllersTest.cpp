// The player's controllers at the MIDI input: the sustain pedal, the
// modulation wheel's vibrato output, all sound off and reset controllers.
#include <gtest/gtest.h>

#include "InstrumentFixture.h"

namespace synth_b::test {
namespace {

constexpr int kWheel = 1;
constexpr int kPedal = 64;
constexpr int kAllSoundOff = 120;
constexpr int kResetControllers = 121;

float wheelOutput(const Instrument& in) { return in.midi->findOutput("mod_wheel")->value; }

TEST(PerformanceControllers, PedalKeepsReleasedKeysUntilItIsLifted) {
    Instrument in;
    in.noteOn(60);
    in.noteOn(64);
    in.controller(kPedal, 127);
    in.noteOff(60);
    in.noteOff(64);
    in.noteOn(67);
    in.noteOff(67);
    EXPECT_EQ(in.soundingVoices(), 3);

    in.noteOn(64);  // pressed again while held: the key owns it once more
    in.controller(kPedal, 0);
    EXPECT_EQ(in.soundingVoices(), 1);
    EXPECT_EQ(in.midi->slots[1].note, 64);
    in.noteOff(64);
    EXPECT_EQ(in.soundingVoices(), 0);
}

TEST(PerformanceControllers, NewNotesTakeFreeSlotsBeforePedalHeldOnes) {
    Instrument in;
    in.controller(kPedal, 127);
    for (int k = 0; k < 3; ++k) {  // slots 0-2 held by the pedal alone
        in.noteOn(60 + k);
        in.noteOff(60 + k);
    }
    for (int k = 0; k < 3; ++k) in.noteOn(70 + k);  // slots 3-5 by keys
    EXPECT_EQ(in.midi->slots[3].note, 70);

    in.noteOn(80);  // no free slot: the first pedal-held slot after the last used gives way
    EXPECT_EQ(in.midi->slots[0].note, 80);
    EXPECT_EQ(in.soundingVoices(), 6);
    in.noteOn(81);
    in.noteOn(82);
    in.noteOn(83);  // every slot held by a key now: dropped
    for (int k = 0; k < 3; ++k) EXPECT_EQ(in.midi->slots[3 + k].note, 70 + k);
    EXPECT_EQ(in.midi->slots[1].note, 81);
    EXPECT_EQ(in.midi->slots[2].note, 82);

    in.controller(kPedal, 0);  // the keys still hold every slot
    EXPECT_EQ(in.soundingVoices(), 6);
}

TEST(PerformanceControllers, PedalInUnisonoReleasesWhenLifted) {
    Instrument in;
    in.set("unisono", 1.0f);
    in.controller(kPedal, 100);
    in.noteOn(60);
    in.noteOff(60);
    EXPECT_EQ(in.soundingVoices(), 6);
    in.controller(kPedal, 10);
    EXPECT_EQ(in.soundingVoices(), 0);
}

TEST(PerformanceControllers, AllSoundOffEndsEverythingAndForgetsHeldKeys) {
    Instrument in;
    in.set("unisono", 1.0f);
    in.controller(kPedal, 127);
    in.noteOn(60);
    in.noteOn(64);
    in.controller(kAllSoundOff, 0);
    EXPECT_EQ(in.soundingVoices(), 0);
    in.noteOff(64);  // nothing remembered comes back
    in.controller(kPedal, 0);
    EXPECT_EQ(in.soundingVoices(), 0);
}

TEST(PerformanceControllers, ResetControllersCentresBendDropsWheelAndLiftsPedal) {
    Instrument in;
    in.midi->handleMessage(0xE0, 0, 0, 127);
    in.controller(kWheel, 127);
    in.controller(kPedal, 127);
    in.noteOn(60);
    in.noteOff(60);
    EXPECT_GT(in.get("bender"), 0.9f);
    EXPECT_FLOAT_EQ(wheelOutput(in), 1.0f);

    in.controller(kResetControllers, 0);
    EXPECT_EQ(in.get("bender"), 0.0f);
    EXPECT_EQ(wheelOutput(in), 0.0f);
    EXPECT_EQ(in.soundingVoices(), 0);
}

TEST(PerformanceControllers, WheelVibratoGivesWayToALearnedController) {
    Instrument in;
    in.controller(kWheel, 64);
    EXPECT_FLOAT_EQ(wheelOutput(in), 64 * 0.007874016f);

    in.set("midi_learn", 1.0f);
    in.set("vcf_frq", 0.3f);  // the control to teach
    in.controller(kWheel, 100);
    EXPECT_EQ(wheelOutput(in), 0.0f) << "while learning the wheel plays no vibrato";
    ASSERT_EQ(in.control->controllerMap[kWheel], kVcfFrq);

    in.controller(kWheel, 127);
    EXPECT_FLOAT_EQ(in.get("vcf_frq"), 1.0f);
    EXPECT_EQ(wheelOutput(in), 0.0f);
}

}  // namespace
}  // namespace synth_b::test
