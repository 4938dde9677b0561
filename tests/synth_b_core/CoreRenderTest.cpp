// The core played with no plug-in format around it: it must sound exactly as
// the VST 2 shell over it does, at any block size, and hand its host's
// changes to the audio thread as the shell did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CorePhrase.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/MidiInput.h"
#include "vst2/host/HostedPlugin.h"

namespace synth_b::test {
namespace {

constexpr double kRate = 44100.0;

std::unique_ptr<Corvel6Core> startedCore() {
    auto core = std::make_unique<Corvel6Core>();
    core->setSampleRate(static_cast<float>(kRate));
    core->processingStarted();
    return core;
}

std::unique_ptr<vst2::HostedPlugin> startedShell(bool hostHasTime) {
    const char* dir = std::getenv("PLUGIN_DIR");
    std::string error;
    auto plugin = vst2::HostedPlugin::load(std::string(dir ? dir : "plugins") + "/VSTVELMO6.so", &error);
    EXPECT_TRUE(plugin) << error;
    if (!plugin) return nullptr;
    plugin->transport().provideTimeInfo = hostHasTime;
    plugin->start(kRate, 256);
    return plugin;
}

TEST(CorvelCore, SoundsBitForBitAsTheVstShellDoes) {
    const struct {
        const char* name;
        Phrase phrase;
        bool hostHasTime;
    } cases[] = {
        {"busy phrase with host tempo", busyPhrase(), true},
        {"busy phrase without time information", busyPhrase(), false},
        {"held chord", chordPhrase(), true},
    };
    for (const auto& c : cases) {
        auto shell = startedShell(c.hostHasTime);
        ASSERT_TRUE(shell);
        const Samples expected = playThroughShell(*shell, c.phrase);
        auto core = startedCore();
        const Samples actual = playThroughCore(*core, c.phrase, 256, c.hostHasTime ? 120.0 : 0.0);
        EXPECT_EQ(firstDifference(expected, actual), -1) << c.name;
        EXPECT_GT(expected.left.size(), 0u);
    }
}

// The silence skip and the control period follow the sample stream, not the
// host's blocks: a chord sounds the same whatever the block size.
TEST(CorvelCore, RendersAnyBlockSizeToTheSameSamples) {
    Phrase held = chordPhrase();
    held.steps.resize(1);  // the chord starts at frame 0 and is held
    constexpr int32_t kFrames = 8192;
    auto render = [&](int32_t blockSize) {
        held.blocks = (kFrames + blockSize - 1) / blockSize;
        auto core = startedCore();
        Samples out = playThroughCore(*core, held, blockSize);
        out.left.resize(kFrames);
        out.right.resize(kFrames);
        return out;
    };
    const Samples reference = render(256);
    for (int32_t blockSize : {1, 17, 4096}) EXPECT_EQ(firstDifference(reference, render(blockSize)), -1) << blockSize;
}

// While processing runs a host's change waits for the audio thread, but the
// host reads it back at once; stopping applies what is still queued.
TEST(CorvelCore, QueuesHostChangesWhileProcessingAndAppliesThemOnStop) {
    auto core = startedCore();
    const float before = core->control().value(kVcfFrq);
    core->setParameter(kVcfFrq, 0.25f);
    EXPECT_FLOAT_EQ(core->parameter(kVcfFrq), 0.25f);
    EXPECT_EQ(core->control().value(kVcfFrq), before) << "applied under a running audio thread";
    core->selectProgram(9);
    EXPECT_EQ(core->currentProgram(), 9);
    EXPECT_EQ(core->midiInput().currentProgram, 0);

    core->processingStopped();
    EXPECT_EQ(core->midiInput().currentProgram, 9);
    core->setParameter(kVcfFrq, 0.75f);
    EXPECT_FLOAT_EQ(core->control().value(kVcfFrq), 0.75f) << "stopped: applied at once";
}

}  // namespace
}  // namespace synth_b::test
