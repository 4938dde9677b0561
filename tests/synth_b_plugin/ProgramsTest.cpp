// Programs through the host interface: leaving a program stores the panel into
// it, loading brings a program back; every factory program plays and falls
// silent again.
#include <gtest/gtest.h>

#include <cmath>

#include "CorvelHost.h"

namespace synth_b::test {
namespace {

constexpr int32_t kVcfFrq = kVcfFrqParam;

// Program 3's stored cutoff as a fresh instance reports it.
float factoryCutoffOfProgram3() {
    auto fresh = loadCorvel();
    fresh->setProgram(3);
    return fresh->getParameter(kVcfFrq);
}

// Leaving a program keeps its edits; coming back restores them. The same
// whether the host calls while suspended (applied at once) or while
// processing (applied by the audio thread at the next block).
TEST(CorvelPrograms, EditsSurviveARoundTripThroughAnotherProgram) {
    const float program3Cutoff = factoryCutoffOfProgram3();
    for (bool processing : {false, true}) {
        SCOPED_TRACE(processing ? "processing" : "suspended");
        auto plugin = processing ? startCorvel() : loadCorvel();
        ASSERT_TRUE(plugin);
        auto settle = [&] {
            if (processing) render(*plugin, 64);
        };
        plugin->setParameter(kVcfFrq, 0.9f);
        settle();
        plugin->setProgram(3);
        EXPECT_EQ(plugin->program(), 3);
        settle();
        EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrq), program3Cutoff);
        plugin->setProgram(0);
        settle();
        EXPECT_EQ(plugin->program(), 0);
        EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrq), 0.9f);
    }
}

// While processing, a host reading back what it just wrote sees its value
// before the audio thread has applied it.
TEST(CorvelPrograms, GetParameterAnswersTheNewestValueAtOnce) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    plugin->setParameter(kVcfFrq, 0.3f);
    EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrq), 0.3f);
    plugin->setParameter(kVcfFrq, 0.6f);
    EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrq), 0.6f);
    render(*plugin, 32);
    EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrq), 0.6f);
    plugin->setProgram(7);
    EXPECT_EQ(plugin->program(), 7);
    EXPECT_EQ(plugin->programName(plugin->program()), "Piano");
}

// The values a host program change shows at once stay the host's only until
// the audio thread has loaded the program: a controller after that still
// reaches getParameter.
TEST(CorvelPrograms, ControllersReachTheParametersAfterAHostProgramChange) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    plugin->setProgram(5);
    render(*plugin, 64);
    plugin->sendEvents({midiEvent(0xB0, 7, 50)});
    render(*plugin, 64);
    EXPECT_FLOAT_EQ(plugin->getParameter(kVolumeParam), 50.0f / 127.0f);
}

// MIDI program change also stores the program it leaves.
TEST(CorvelPrograms, MidiProgramChangeStoresAndLoads) {
    const float program3Cutoff = factoryCutoffOfProgram3();
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    plugin->setParameter(kVcfFrq, 0.9f);
    plugin->sendEvents({midiEvent(0xC0, 3, 0)});
    EXPECT_EQ(plugin->program(), 3);
    EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrq), program3Cutoff);
    plugin->sendEvents({midiEvent(0xC5, 0, 0)});  // any channel
    EXPECT_EQ(plugin->program(), 0);
    EXPECT_FLOAT_EQ(plugin->getParameter(kVcfFrq), 0.9f);
}

// A C major chord through every factory program: finite, audible, bounded,
// and exactly silent again once the release is over.
TEST(CorvelPrograms, EveryFactoryProgramPlaysAndFallsSilent) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    const int32_t block = 1024;
    const int64_t longestRelease = seconds(30.0) / block;
    for (int32_t p = 0; p < plugin->numPrograms(); ++p) {
        SCOPED_TRACE(testing::Message() << "program " << p << " " << plugin->programName(p));
        plugin->setProgram(p);
        plugin->sendEvents({noteOn(48), noteOn(60), noteOn(64), noteOn(67)});
        Stereo held = render(*plugin, seconds(0.5), block);
        plugin->sendEvents({noteOff(48), noteOff(60), noteOff(64), noteOff(67)});
        Stereo tail;
        int64_t blocks = 0;
        for (; blocks < longestRelease; ++blocks) {
            Stereo part = render(*plugin, block, block);
            tail.append(part);
            if (part.allZero()) break;
        }
        EXPECT_TRUE(held.allFinite() && tail.allFinite());
        EXPECT_GT(held.peak(), 1e-4f);
        EXPECT_LT(std::max(held.peak(), tail.peak()), 8.0f);
        ASSERT_LT(blocks, longestRelease) << "never silent";
        EXPECT_TRUE(render(*plugin, seconds(0.2), block).allZero());
    }
}

}  // namespace
}  // namespace synth_b::test
