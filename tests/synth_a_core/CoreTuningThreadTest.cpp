// An editor loads tunings on its own thread while the host starts and stops
// processing and renders in between. Built with ThreadSanitizer in CI (label
// "threads"): the key table reaches the engine from one thread at a time, and
// the tuning loaded last is the one that plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "PluginFiles.h"
#include "synth_a/core/MarloxCore.h"

namespace synth_a::test {
namespace {

const char* const kTwelveTone = "12\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";
const char* const kBlackKeysSilent = "12\n0\n127\n60\n69\n440.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

float blackKeyPeak(MarloxCore& core) {
    const uint8_t on[3] = {0x90, 61, 100};
    core.midiMessage(on, 0);
    std::vector<float> left(4096), right(4096);
    core.render(left.data(), right.data(), static_cast<int32_t>(left.size()));
    float peak = 0.f;
    for (float s : left) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(MarloxCoreTuningThreads, TuningsFromTheEditorWhileTheHostStartsAndStops) {
    testsupport::ScratchFolder folder("core-tuning-threads");
    MarloxCore core(folder.path() + "/");
    std::atomic<bool> done{false};
    std::thread host([&] {
        std::vector<float> left(256), right(256);
        while (!done.load()) {
            core.startProcessing();
            core.render(left.data(), right.data(), 256);
            core.stopProcessing();
        }
    });
    std::string error;
    for (int round = 0; round < 2000; ++round) {
        if (round % 2 == 0) {
            ASSERT_TRUE(core.setTuning({kTwelveTone, kBlackKeysSilent}, error)) << error;
        } else {
            core.clearTuning();
        }
    }
    ASSERT_TRUE(core.setTuning({kTwelveTone, kBlackKeysSilent}, error)) << error;
    done.store(true);
    host.join();
    core.startProcessing();
    EXPECT_EQ(blackKeyPeak(core), 0.f) << "the tuning loaded last plays";
    core.stopProcessing();
}

}  // namespace
}  // namespace synth_a::test
