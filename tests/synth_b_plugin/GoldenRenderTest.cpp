// A small golden render: a few hundred samples of three busy programs with
// chorus I and II, the phaser and the reverb on, after a warm-up, compared
// with stored values within a small tolerance. It proves that a speed-up of
// the graph changed nothing audible.
//
// Regenerate only on purpose, after checking that the change of sound is meant:
//   UPDATE_GOLDEN=1 <build>/tests/synth_b_plugin/synth_b_plugin_tests --gtest_filter='CorvelGoldenRender*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvelHost.h"
#include "GoldenSamples.h"

namespace synth_b::test {
namespace {

struct GoldenProgram {
    int32_t program;
    std::vector<std::pair<int32_t, float>> settings;  // host parameter, value
    std::vector<int> notes;
};

// Parameters beyond the effects: 13 LFO rate, 16 DCO LFO, 23 noise, 26 VCF
// resonance, 29 VCF LFO, 45 reverb width, 48 stereo mode, 49 unisono, 51
// stereo spread.
const std::vector<GoldenProgram> kPrograms = {
    {4, {{13, 0.6f}, {29, 0.3f}, {26, 0.5f}}, {48, 55, 60, 64, 67, 72}},
    {6, {{16, 0.2f}, {23, 0.3f}, {45, 1.0f}, {48, 1.0f}, {51, 0.8f}}, {45, 57, 64, 69}},
    {12, {{49, 1.0f}, {26, 0.8f}, {13, 0.9f}, {29, 0.5f}, {45, 0.5f}, {48, 1.0f}}, {50, 62}},
};

std::vector<float> renderGolden() {
    std::vector<float> samples;
    for (const GoldenProgram& p : kPrograms) {
        auto plugin = startCorvel();
        if (!plugin) return {};
        plugin->setProgram(p.program);
        // Chorus I and II, phaser rate and feedback, reverb wet and room size.
        for (auto [index, value] : {std::pair{37, 1.0f}, {38, 1.0f}, {39, 0.5f}, {40, 0.5f}, {41, 0.4f}, {42, 0.6f}})
            plugin->setParameter(index, value);
        for (auto [index, value] : p.settings) plugin->setParameter(index, value);
        std::vector<vst2::VstMidiEvent> on;
        for (int note : p.notes) on.push_back(noteOn(note, 90 + note % 30));
        plugin->sendEvents(on);
        render(*plugin, seconds(0.5), 300);
        plugin->sendEvents({noteOff(p.notes.front())});
        const Stereo out = render(*plugin, 1200, 100);
        samples.insert(samples.end(), out.left.end() - 200, out.left.end());
        samples.insert(samples.end(), out.right.end() - 200, out.right.end());
    }
    return samples;
}

TEST(CorvelGoldenRender, MatchesTheStoredSamples) {
    golden::expectMatchesStored(renderGolden(), std::string(GOLDEN_DIR) + "/corvel_render.txt");
}

}  // namespace
}  // namespace synth_b::test
