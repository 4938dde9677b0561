// The core's tuning entry points: the texts it plays come back for state, a
// bad file keeps the tuning played, and while processing runs a new tuning
// reaches the keys at the audio thread's next call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "synth_b/core/Corvel6Core.h"
#include "BlackKeyPeak.h"

namespace synth_b::test {
namespace {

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
