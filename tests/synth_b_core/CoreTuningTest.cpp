// The core's tuning entry points: the texts it plays come back for state, a
// bad file keeps the tuning played, and while processing runs a new tuning
// reaches the keys at the audio thread's next call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "synth_b/core/Corvel6Core.h"

namespace synth_b::test {
namespace {

const char* const kTwelveTone = "12\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";
const char* const kBlackKeysSilent = "12\n0\n127\n60\n69\n440.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

// The loudest sample of a short render after key 61 (a black key) goes down.
float blackKeyPeak(Corvel6Core& core) {
    const MidiMessage on{0x90, 61, 100, 0};
    core.receiveMidi(std::span(&on, 1));
    std::array<float, 4096> left{}, right{};
    core.render(left.data(), right.data(), static_cast<int32_t>(left.size()));
    const MidiMessage off{0x80, 61, 0, 0};
    core.receiveMidi(std::span(&off, 1));
    float peak = 0.0f;
    for (float s : left) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(CorvelCoreTuning, TextsComeBackAndABadFileKeepsTheTuning) {
    Corvel6Core core;
    std::string error;
    ASSERT_TRUE(core.setTuning({kTwelveTone, kBlackKeysSilent}, error)) << error;
    EXPECT_EQ(core.tuningTexts().scale, kTwelveTone);
    EXPECT_EQ(core.tuningTexts().mapping, kBlackKeysSilent);
    EXPECT_FALSE(core.setTuning({"bad\n2\n100.0\n", ""}, error));
    EXPECT_EQ(error, "scale, end of file: 2 pitches announced, 1 found");
    EXPECT_EQ(core.tuningTexts().mapping, kBlackKeysSilent);
    core.processingStarted();
    EXPECT_EQ(blackKeyPeak(core), 0.0f);
    core.processingStopped();
    core.clearTuning();
    EXPECT_EQ(core.tuningTexts().scale, "");
    core.processingStarted();
    EXPECT_GT(blackKeyPeak(core), 0.01f);
}

TEST(CorvelCoreTuning, WhileProcessingTheNextCallTakesTheTuning) {
    Corvel6Core core;
    core.processingStarted();
    std::string error;
    ASSERT_TRUE(core.setTuning({kTwelveTone, kBlackKeysSilent}, error)) << error;
    EXPECT_EQ(blackKeyPeak(core), 0.0f);
}

}  // namespace
}  // namespace synth_b::test
