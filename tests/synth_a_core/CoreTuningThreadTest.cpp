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
#include "BlackKeyPeak.h"

namespace synth_a::test {
namespace {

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
