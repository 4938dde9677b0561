// The channel's performance controls inside the engine: the wheel's glide
// time and the sustain pedal's reach (its own channel only).
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace synth_a::test {
namespace {

class ExpressionTest : public ::testing::Test, public EngineFixture {};

TEST(EngineExpression, WheelLengthensTheGlideByItsAmount) {
    struct Case {
        int wheel;
        float amount;
        float seconds;  // expected glide time
    };
    const Case cases[] = {{0, 1.f, 0.1f}, {127, 0.f, 0.1f}, {127, 1.f, 0.6f}, {127, 0.5f, 0.35f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wheel " << c.wheel << ", amount " << c.amount);
        EngineFixture e;
        e.params().setReal(param::Glide, 0.1f);
        e.params().setReal(param::ModGlide, c.amount);
        e.midi(0xB0, 1, static_cast<uint8_t>(c.wheel));
        e.noteOn(0, 48);
        e.noteOn(0, 60);
        const Voice& v = e.core().voices[1];
        EXPECT_NEAR(v.glideStep, v.glideDistance / (c.seconds * 44100.f / 256.f), 1e-3f);
    }
}

TEST_F(ExpressionTest, PedalHoldsOnlyItsOwnChannel) {
    midi(0xB1, 64, 127);  // pedal down on channel 1
    noteOn(0, 60);
    noteOn(1, 62);
    noteOff(0, 60);
    noteOff(1, 62);
    EXPECT_EQ(core().voices[0].gate, 0);
    EXPECT_EQ(core().voices[1].gate, 1);
    midi(0xB1, 64, 0);
    EXPECT_EQ(core().voices[1].gate, 0);
}

TEST_F(ExpressionTest, KeyPressedAgainUnderThePedalIsNotEndedByLiftingIt) {
    midi(0xB0, 64, 127);
    noteOn(0, 60);
    noteOff(0, 60);
    noteOn(0, 60);  // a second voice; both sound
    midi(0xB0, 64, 0);
    EXPECT_EQ(core().voices[0].gate, 1);
    EXPECT_EQ(core().voices[1].gate, 1);
    noteOff(0, 60);
    EXPECT_EQ(core().voices[0].gate, 0);
    EXPECT_EQ(core().voices[1].gate, 0);
}

}  // namespace
}  // namespace synth_a::test
