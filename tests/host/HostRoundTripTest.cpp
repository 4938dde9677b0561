// A host without chunks saves an instance as its program number and every
// parameter value it reads, and restores it by selecting the program and
// writing those values back. For every program of both synths the restored
// instance must sound exactly like one that only selected the program, and
// the values a host reads right after the program change (while the plug-in
// is processing) must already be the new program's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace hosttest {
namespace {

constexpr double kSampleRate = 44100.0;
constexpr int32_t kBlock = 256;
constexpr int32_t kHeldFrames = 4096;
constexpr int32_t kReleasedFrames = 2048;
const std::vector<int> kChord = {48, 55, 64};

std::vector<float> readParameters(vst2::HostedPlugin& plugin) {
    std::vector<float> values;
    for (int32_t i = 0; i < plugin.numParams(); ++i) values.push_back(plugin.getParameter(i));
    return values;
}

struct Take {
    std::vector<float> left, right;
};

Take playChord(vst2::HostedPlugin& plugin) {
    Take take;
    plugin.sendEvents(chordOn(kChord));
    render(plugin, kHeldFrames, kBlock, take.left, take.right);
    plugin.sendEvents(chordOff(kChord));
    render(plugin, kReleasedFrames, kBlock, take.left, take.right);
    return take;
}

// Index of the first sample that differs, or -1.
long firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

class HostRoundTrip : public ::testing::TestWithParam<Synth> {};

// Both instances walk through the programs in the same order and play the
// same chord in each, so their histories stay equal as long as writing back
// changes nothing; the first program where they part is reported.
TEST_P(HostRoundTrip, WritingBackEveryParameterKeepsTheSound) {
    ScratchFolder folder;
    const std::string path = copyPlugin(GetParam(), folder.path());
    auto selected = loadPlugin(path);
    auto restored = loadPlugin(path);
    selected->start(kSampleRate, kBlock);
    restored->start(kSampleRate, kBlock);

    for (int32_t program = 0; program < restored->numPrograms(); ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        selected->setProgram(program);
        restored->setProgram(program);
        const std::vector<float> read = readParameters(*restored);
        const int32_t count = restored->numParams();
        for (int32_t n = 0; n < count; ++n) {
            const int32_t i = program % 2 == 0 ? n : count - 1 - n;  // hosts write in either order
            restored->setParameter(i, read[static_cast<size_t>(i)]);
        }

        const Take expected = playChord(*selected);
        const Take actual = playChord(*restored);
        const long left = firstDifference(expected.left, actual.left);
        const long right = firstDifference(expected.right, actual.right);
        ASSERT_EQ(left, -1) << "left channel differs from sample " << left;
        ASSERT_EQ(right, -1) << "right channel differs from sample " << right;
        // Read before the audio thread had seen the program change: the same
        // values it reports once the change has been applied.
        ASSERT_EQ(read, readParameters(*selected));
    }
}

INSTANTIATE_TEST_SUITE_P(BothSynths, HostRoundTrip, ::testing::Values(Synth::A, Synth::B),
                         [](const auto& info) { return info.param == Synth::A ? "SynthA" : "SynthB"; });

}  // namespace
}  // namespace hosttest
