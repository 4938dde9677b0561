// A host automating parameters and switching programs from its interface
// thread while the audio thread renders. Run under ThreadSanitizer (label
// "threads"): it must report no race.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "PluginTestSupport.h"

namespace synth_a::test {
namespace {

TEST(PluginThreads, AutomationAndProgramChangesDuringRendering) {
    ScratchFolder folder;
    WorkingDirectory cwd(folder.path());
    auto plugin = loadPlugin(copyPlugin(folder.path()));
    ASSERT_TRUE(plugin);
    plugin->start(44100.0, 128);

    std::atomic<bool> done{false};
    std::thread host([&] {
        int round = 0;
        while (!done.load()) {
            for (int32_t index = 0; index < 249; index += 7)
                plugin->setParameter(index, static_cast<float>((index + round) % 10) / 10.f);
            plugin->setProgram(round % 4);
            (void)plugin->getParameter(round % 249);
            (void)plugin->program();
            (void)plugin->programName(round % 128);
            (void)plugin->parameterDisplay(round % 249);
            ++round;
        }
    });

    float peak = 0.f;
    for (int block = 0; block < 2000; ++block) {
        if (block % 20 == 0) plugin->sendEvents({noteOn(block % 3, 48 + block % 24, 100)});
        if (block % 20 == 10) plugin->sendEvents({noteOff(block % 3, 48 + (block - 10) % 24)});
        peak = std::max(peak, renderBlock(*plugin, 128).peak());
    }
    done.store(true);
    host.join();
    EXPECT_TRUE(std::isfinite(peak));
}

}  // namespace
}  // namespace synth_a::test
