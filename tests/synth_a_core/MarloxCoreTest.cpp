// The instrument core on its own: the same sound as the VST 2 edition, its
// queue of changes while processing, and the pushes into an attached editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CorePhrase.h"
#include "synth_a/core/MarloxCore.h"
#include "PluginTestSupport.h"

namespace synth_a::test {
namespace {

constexpr double kRate = 44100.0;

// Each Render step appends its left frames then its right frames, the same layout
// playThroughPlugin builds, so the two outputs line up sample for sample.
std::vector<float> playThroughCore(MarloxCore& core, const std::vector<PhraseStep>& phrase) {
    std::vector<float> out;
    for (const PhraseStep& step : phrase) {
        switch (step.kind) {
            case PhraseStep::Kind::Parameter: core.setParameter(step.index, step.value); break;
            case PhraseStep::Kind::Program: core.selectProgram(step.index); break;
            // Every MIDI message goes in at offset 0 of the next render.
            case PhraseStep::Kind::Midi: core.midiMessage(step.midi.data(), 0); break;
            case PhraseStep::Kind::Render: {
                std::vector<float> left(step.frames), right(step.frames);
                core.render(left.data(), right.data(), step.frames);
                out.insert(out.end(), left.begin(), left.end());
                out.insert(out.end(), right.begin(), right.end());
                break;
            }
        }
    }
    return out;
}

std::vector<float> playThroughPlugin(vst2::HostedPlugin& plugin, const std::vector<PhraseStep>& phrase) {
    std::vector<float> out;
    for (const PhraseStep& step : phrase) {
        switch (step.kind) {
            case PhraseStep::Kind::Parameter: plugin.setParameter(step.index, step.value); break;
            case PhraseStep::Kind::Program: plugin.setProgram(step.index); break;
            case PhraseStep::Kind::Midi:
                // One event per call, so the plug-in sees the messages in phrase order, as the
                // core does.
                plugin.sendEvents({midiEvent(step.midi[0], step.midi[1], step.midi[2])});
                break;
            case PhraseStep::Kind::Render: {
                const StereoBlock block = renderBlock(plugin, step.frames);
                out.insert(out.end(), block.left.begin(), block.left.end());
                out.insert(out.end(), block.right.begin(), block.right.end());
                break;
            }
        }
    }
    return out;
}

// Every test runs inside its own scratch folder, which is also the working directory while it
// runs.
class MarloxCoreTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    WorkingDirectory cwd{folder.path()};  // where the song recorder writes
};

TEST_F(MarloxCoreTest, RendersBitForBitLikeTheVstEdition) {
    auto plugin = loadPlugin(copyPlugin(folder.path()));
    ASSERT_TRUE(plugin);
    // Started at kRate, the rate the core is also given below.
    plugin->start(kRate, 1024);
    MarloxCore core(folder.path());
    core.setSampleRate(kRate);
    core.startProcessing();

    // Both play the same phrase from a fresh state at the same rate; samples are compared exactly,
    // not within a tolerance.
    const std::vector<float> fromCore = playThroughCore(core, examplePhrase());
    const std::vector<float> fromPlugin = playThroughPlugin(*plugin, examplePhrase());
    // Equal sizes are asserted first, so the indexed loop cannot run past the shorter vector.
    ASSERT_EQ(fromCore.size(), fromPlugin.size());
    float peak = 0.f;
    for (size_t i = 0; i < fromCore.size(); ++i) {
        ASSERT_EQ(fromCore[i], fromPlugin[i]) << "sample " << i;
        peak = std::max(peak, std::abs(fromCore[i]));
    }
    // Guards against the two sides matching only because both are silent.
    EXPECT_GT(peak, 0.01f) << "the phrase sounds";
}

TEST_F(MarloxCoreTest, ChangesWaitForTheAudioThreadWhileProcessingAndApplyOnStop) {
    MarloxCore core(folder.path());
    core.setSampleRate(kRate);
    core.startProcessing();
    // While processing, a rate change waits; the render call is where the audio thread takes it.
    core.setSampleRate(48000.0);
    EXPECT_EQ(core.sampleRate(), 44100) << "queued for the audio thread";
    float left[64], right[64];
    core.render(left, right, 64);
    EXPECT_EQ(core.sampleRate(), 48000);

    // 96000 is queued, but no render follows, so only stopProcessing can apply it.
    core.setSampleRate(96000.0);
    core.stopProcessing();
    EXPECT_EQ(core.sampleRate(), 96000) << "what the audio thread left is applied at the stop";
    core.setSampleRate(22050.0);
    EXPECT_EQ(core.sampleRate(), 22050) << "applied at once while not processing";
    // Zero, negative, fractional, huge and NaN rates are each ignored, leaving 22050.
    for (double nonsense : {0.0, -1.0, 0.5, 1e12, std::nan("")}) core.setSampleRate(nonsense);
    EXPECT_EQ(core.sampleRate(), 22050);
}

// Records what the core pushes into its editor.
struct RecordingEditor : EditorLink {
    // Counts whole-control refreshes and logs each single-parameter push in order.
    void refreshControls() override { ++refreshes; }
    void parameterChanged(int32_t index, float value) override { changes.emplace_back(index, value); }
    int refreshes = 0;
    std::vector<std::pair<int32_t, float>> changes;
};

TEST_F(MarloxCoreTest, PushesChangesIntoTheAttachedEditorOnly) {
    MarloxCore core(folder.path());
    RecordingEditor editor;
    // Set before attaching, so it must not appear among the recorded changes.
    core.setParameter(param::Gain, 0.1f);  // nobody attached yet
    core.attachEditor(editor);
    core.setParameter(param::Gain, 0.25f);
    core.selectProgram(9);
    // Expected pushes from here: setParameter gives the one recorded change; selectProgram and
    // restoreState each give one refresh, and neither pushes single parameters.
    core.restoreState(core.saveState());
    EXPECT_EQ(editor.changes, (std::vector<std::pair<int32_t, float>>{{param::Gain, 0.25f}}));
    EXPECT_EQ(editor.refreshes, 2) << "program change and restored state";

    // After detaching, neither kind of push may reach the editor.
    core.detachEditor(editor);
    core.setParameter(param::Gain, 0.5f);
    core.selectProgram(10);
    EXPECT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.refreshes, 2);
}

}  // namespace
}  // namespace synth_a::test
