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
#include "PluginFiles.h"

namespace synth_a::test {
namespace {

const char* const kTwelveTone = "12\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";
const char* const kBlackKeysSilent = "12\n0\n127\n60\n69\n440.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

// The loudest sample of a short render after key 61 (a black key) goes down.
float blackKeyPeak(MarloxCore& core) {
    const uint8_t on[3] = {0x90, 61, 100}, off[3] = {0x80, 61, 0};
    core.midiMessage(on, 0);
    std::vector<float> left(4096), right(4096);
    core.render(left.data(), right.data(), static_cast<int32_t>(left.size()));
    core.midiMessage(off, 0);
    core.render(nullptr, nullptr, 0);
    float peak = 0.f;
    for (float s : left) peak = std::max(peak, std::fabs(s));
    return peak;
}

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
