// An editor loads tunings on its own thread while the host starts and stops
// processing and renders in between. Built with ThreadSanitizer in CI (label
// "threads"): the key table reaches the keyboard from one thread at a time,
// and the tuning loaded last is the one that plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "synth_b/core/Corvel6Core.h"
#include "BlackKeyPeak.h"

namespace synth_b::test {
namespace {

TEST(CorvelCoreTuningThreads, TuningsFromTheEditorWhileTheHostStartsAndStops) {
    Corvel6Core core;
    std::atomic<bool> done{false};
    std::thread host([&] {
        std::array<float, 64> left{}, right{};
        while (!done.load()) {
            core.processingStarted();
            core.render(left.data(), right.data(), 64);
            core.processingStopped();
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
    core.processingStarted();
    EXPECT_EQ(blackKeyPeak(core), 0.0f) << "the tuning loaded last plays";
    core.processingStopped();
}

}  // namespace
}  // namespace synth_b::test
