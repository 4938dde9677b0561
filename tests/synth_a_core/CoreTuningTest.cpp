// The core's tuning entry points: the texts it plays come back for state, a
// bad file keeps the tuning played, and while processing runs a new tuning
// reaches the keys at the audio thread's next call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "synth_a/core/MarloxCore.h"
#include "BlackKeyPeak.h"
#include "PluginFiles.h"

namespace synth_a::test {
namespace {

TEST(MarloxCoreTuning, TextsComeBackAndABadFileKeepsTheTuning) {
    testsupport::ScratchFolder folder("core-tuning");
    MarloxCore core(folder.path() + "/");
    std::string error;
    ASSERT_TRUE(core.setTuning({kTwelveTone, kBlackKeysSilent}, error)) << error;
    EXPECT_EQ(core.tuningTexts().scale, kTwelveTone);
    EXPECT_EQ(core.tuningTexts().mapping, kBlackKeysSilent);
    EXPECT_FALSE(core.setTuning({kTwelveTone, "12\n0\n127\n60\n69\n0\n12\n"}, error));
    EXPECT_EQ(error, "keyboard map, line 6: the reference frequency must be above zero");
    EXPECT_EQ(core.tuningTexts().mapping, kBlackKeysSilent);
    EXPECT_EQ(blackKeyPeak(core), 0.f);
    core.clearTuning();
    EXPECT_EQ(core.tuningTexts().scale, "");
    EXPECT_GT(blackKeyPeak(core), 0.001f);
}

TEST(MarloxCoreTuning, WhileProcessingTheNextCallTakesTheTuning) {
    testsupport::ScratchFolder folder("core-tuning");
    MarloxCore core(folder.path() + "/");
    core.startProcessing();
    std::string error;
    ASSERT_TRUE(core.setTuning({kTwelveTone, kBlackKeysSilent}, error)) << error;
    EXPECT_EQ(blackKeyPeak(core), 0.f);
    core.stopProcessing();
}

}  // namespace
}  // namespace synth_a::test
