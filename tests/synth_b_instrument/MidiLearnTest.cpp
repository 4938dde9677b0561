/*
 * Tests learn mode: arming midi_learn makes the index of the next parameter set become
 * lastTouched, and the next learnable controller message binds to it in controllerMap, ends
 * learning and sets midi_learn back to 0. A bound controller then drives its parameter with
 * value/127. Arming with nothing touched, or touching a parameter outside the learnable range,
 * leaves the controller unbound.
 */
#include <gtest/gtest.h>

#include "InstrumentFixture.h"

namespace synth_b::test {
namespace {

constexpr float kOneOver127 = 0.007874016f;

TEST(MidiLearn, TouchedControlIsBoundToTheNextControllerAndLearningEnds) {
    Instrument in;
    in.set("midi_learn", 1.0f);
    ASSERT_TRUE(in.control->learnMode);
    in.set("vcf_frq", 0.3f);  // the editor moves the cutoff
    // 25 is the index vcf_frq is bound under, as the map check below confirms.
    EXPECT_EQ(in.control->lastTouched, 25);

    in.controller(74, 127);
    EXPECT_EQ(in.control->controllerMap[74], 25);
    EXPECT_FALSE(in.control->learnMode);
    EXPECT_FLOAT_EQ(in.get("midi_learn"), 0.0f);
    EXPECT_FLOAT_EQ(in.get("vcf_frq"), 0.3f);  // learning does not apply the value

    // Bound now, controller 74 at 64 sets vcf_frq to 64/127.
    in.controller(74, 64);
    EXPECT_FLOAT_EQ(in.get("vcf_frq"), 64 * kOneOver127);
    // Touching a control while not learning forgets the last touched one.
    EXPECT_EQ(in.control->lastTouched, -1);
}

TEST(MidiLearn, ArmingWithoutTouchingUnmapsTheController) {
    Instrument in;
    // Controller 20 is bound to index 25 by hand; arming with no touch makes its next message
    // clear that binding instead.
    in.control->controllerMap[20] = 25;
    in.set("midi_learn", 1.0f);
    in.controller(20, 5);
    EXPECT_EQ(in.control->controllerMap[20], -1);
    EXPECT_FALSE(in.control->learnMode);
    const float before = in.get("vcf_frq");
    // Unbound, controller 20 leaves vcf_frq as it was.
    in.controller(20, 100);
    EXPECT_FLOAT_EQ(in.get("vcf_frq"), before);
}

TEST(MidiLearn, EveryRoundStartsWithNothingTouched) {
    Instrument in;
    in.set("midi_learn", 1.0f);
    in.set("vcf_res", 0.5f);
    in.controller(71, 1);
    // 26 is the index vcf_res is bound under.
    ASSERT_EQ(in.control->controllerMap[71], 26);
    // A second round in which nothing is touched must not reuse "vcf_res".
    in.set("midi_learn", 1.0f);
    in.controller(72, 1);
    EXPECT_EQ(in.control->controllerMap[72], -1);
}

TEST(MidiLearn, OnlyBenderToUnisonoCanBeLearned) {
    Instrument in;
    in.set("midi_learn", 1.0f);
    in.set("unisono_detune", 0.7f);  // index 50: not learnable
    in.controller(30, 1);
    EXPECT_EQ(in.control->controllerMap[30], -1);
}

TEST(MidiLearn, MappedSwitchReceivesTheRawControllerValue) {
    Instrument in;
    // Binds controller 16 to the saw switch directly, without learning.
    in.control->controllerMap[16] = kDcoSawSwitch;
    in.controller(16, 64);
    // A switch is not rounded to on or off: 64 gives 64/127.
    EXPECT_FLOAT_EQ(in.get("dco_saw_switch"), 64 * kOneOver127);
}

TEST(MidiLearn, ControllerOutputCarriesValueOver127) {
    Instrument in;
    in.controller(1, 127);
    // The output for controller 1 holds its last value over 127, so 127 gives exactly 1.
    EXPECT_FLOAT_EQ(in.control->controllerOutput(1)->value, 127 * kOneOver127);
    EXPECT_FLOAT_EQ(in.control->controllerOutput(1)->value, 1.0f);
}

}  // namespace
}  // namespace synth_b::test
