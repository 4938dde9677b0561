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

namespace synth_b::test {
namespace {

const char* const kTwelveTone = "12\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";
const char* const kBlackKeysSilent = "12\n0\n127\n60\n69\n440.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

float blackKeyPeak(Corvel6Core& core) {
    const MidiMessage on{0x90, 61, 100, 0};
    core.receiveMidi(std::span(&on, 1));
    std::array<float, 4096> left{}, right{};
    core.render(left.data(), right.data(), static_cast<int32_t>(left.size()));
    float peak = 0.0f;
    for (float s : left) peak = std::max(peak, std::fabs(s));
    return peak;
}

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
