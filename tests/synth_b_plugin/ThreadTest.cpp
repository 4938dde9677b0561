// Host threads automating parameters and programs while the audio thread
// renders. Built with ThreadSanitizer in CI (label "threads"): every change
// must reach the graph through the change queue, never under the running
// process loop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "CorvelHost.h"

namespace synth_b::test {
namespace {

TEST(CorvelThreads, AutomationFromOtherThreadsWhileRendering) {
    auto plugin = startCorvel(44100.0, 256);
    ASSERT_TRUE(plugin);
    std::atomic<bool> done{false};

    std::thread audio([&] {
        std::vector<float> left(256), right(256);
        float* outputs[2] = {left.data(), right.data()};
        bool finite = true;
        for (int block = 0; block < 800; ++block) {
            if (block % 40 == 0) plugin->sendEvents({noteOn(48 + block % 24), noteOn(60 + block % 12)});
            if (block % 40 == 20) plugin->sendEvents({noteOff(48 + (block - 20) % 24), noteOff(60 + (block - 20) % 12)});
            if (block % 100 == 50) plugin->sendEvents({midiEvent(0xC0, block % 125, 0), midiEvent(0xB0, 74, 64)});
            plugin->processReplacing(outputs, 256);
            for (int i = 0; i < 256; ++i) finite = finite && std::isfinite(left[i]) && std::isfinite(right[i]);
        }
        EXPECT_TRUE(finite);
        done = true;
    });

    auto automate = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> parameter(0, 53), program(0, 124);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        char text[256];
        while (!done) {
            const int index = parameter(random);
            if (index == 52) continue;  // MIDI learn would swallow the controller
            plugin->setParameter(index, value(random));
            (void)plugin->getParameter(parameter(random));
            (void)plugin->parameterDisplay(parameter(random));
            if (random() % 50 == 0) plugin->setProgram(program(random));
            if (random() % 50 == 1) plugin->dispatch(vst2::effGetProgramName, 0, 0, text);
            if (random() % 200 == 2) {
                char name[] = "Automated";
                plugin->dispatch(vst2::effSetProgramName, 0, 0, name);
            }
            // A host automates at a human pace; flooding the queue would only
            // measure how long the audio thread takes to apply a thousand
            // changes per block (a full queue keeps them all anyway).
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    };
    std::thread first(automate, 1u);
    std::thread second(automate, 2u);
    audio.join();
    first.join();
    second.join();

    // The last value a host thread wrote is the one the instrument holds once
    // the audio thread has taken the queue.
    plugin->setParameter(kVcfFrqParam, 0.42f);
    render(*plugin, 256, 256);
    EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrqParam), 0.42f);
}

}  // namespace
}  // namespace synth_b::test
