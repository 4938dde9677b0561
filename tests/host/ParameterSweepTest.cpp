// Every host parameter of both synths at its ends, just inside them and at
// values no host should send (-1, 2, 1e9, NaN), with a chord played and
// released after each write: the output stays finite, falls silent after the release unless the
// setting itself holds the sound, and a block never costs more than a wide
// factor of a normal playing block (which is how a denormal slowdown shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace hosttest {
namespace {

constexpr double kSampleRate = 44100.0;
constexpr int32_t kBlock = 256;
constexpr int32_t kChordFrames = 13230;     // 0.3 s held
constexpr int32_t kTailChunk = 4410;        // the tail is judged 0.1 s at a time
constexpr int kMinTailChunks = 10;          // at least 1 s after the release
constexpr int kMaxTailChunks = 60;          // at most 6 s
constexpr float kSilence = 1e-4f;           // -80 dB
constexpr double kCpuFactorLimit = 20.0;    // generous: a denormal stall costs 50-100x
const std::vector<int> kChord = {48, 60, 64, 67};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// In range (the sound must end after release) and out of range (finite only).
const float kInRange[] = {0.f, 0.001f, 0.999f, 1.f};
const float kOutOfRange[] = {-1.f, 2.f, 1e9f, kNaN};

struct CaseResult {
    bool finite = true;
    bool silentAfterRelease = false;
    float heldPeak = 0.f;
    double cpuPerBlock = 0.0;  // the slowest of the held and the tail phase
};

// A setting that legitimately keeps the sound going after the keys are released.
struct Sustainer {
    int index;
    float from, to;  // value range that sustains
    const char* why;
};

const std::vector<Sustainer>& sustainers(Synth synth) {
    static const std::vector<Sustainer> a = {};
    static const std::vector<Sustainer> b = {
        {8, 0.11f, 1.f, "hold: releases are ignored while it is on"},
    };
    return synth == Synth::A ? a : b;
}

bool sustains(Synth synth, int index, float value) {
    for (const Sustainer& s : sustainers(synth))
        if (s.index == index && value >= s.from && value <= s.to) return true;
    return false;
}

class ParameterSweep : public ::testing::TestWithParam<Synth> {
protected:
    // One instance lives through the whole sweep, as a host's other tracks
    // would: the process-wide tables are then built once, not for every case.
    void SetUp() override {
        pluginPath = copyPlugin(GetParam(), folder.path());
        keeper = loadPlugin(pluginPath);
    }

    std::unique_ptr<vst2::HostedPlugin> startedPlugin() {
        auto plugin = loadPlugin(pluginPath);
        plugin->start(kSampleRate, kBlock);
        return plugin;
    }

    // index < 0: the program's own settings, the reference case.
    CaseResult play(vst2::HostedPlugin* plugin, int index, float value, int maxTailChunks) {
        if (index >= 0) plugin->setParameter(index, value);
        CaseResult result;
        std::vector<float> left, right;
        plugin->sendEvents(chordOn(kChord));
        double before = threadCpuSeconds();
        render(*plugin, kChordFrames, kBlock, left, right);
        double held = (threadCpuSeconds() - before) / (kChordFrames / kBlock);
        result.finite = allFinite(left) && allFinite(right);
        result.heldPeak = std::max(peak(left), peak(right));

        plugin->sendEvents(chordOff(kChord));
        before = threadCpuSeconds();
        int chunks = 0;
        for (; chunks < maxTailChunks; ++chunks) {
            size_t from = left.size();
            render(*plugin, kTailChunk, kBlock, left, right);
            result.finite = result.finite && allFinite(left) && allFinite(right);
            if (!result.finite) break;
            result.silentAfterRelease = std::max(peak(left, from), peak(right, from)) < kSilence;
            if (result.silentAfterRelease && chunks + 1 >= kMinTailChunks) break;
        }
        double tail = (threadCpuSeconds() - before) / ((chunks + 1) * kTailChunk / kBlock);
        result.cpuPerBlock = std::max(held, tail);
        return result;
    }

    ScratchFolder folder;
    std::string pluginPath;
    std::unique_ptr<vst2::HostedPlugin> keeper;
};

TEST_P(ParameterSweep, EveryParameterAtItsEdgesAndBeyond) {
    Synth synth = GetParam();
    CaseResult reference = play(startedPlugin().get(), -1, 0.f, kMaxTailChunks);
    ASSERT_TRUE(reference.finite);
    ASSERT_GT(reference.heldPeak, 0.01f) << "the reference chord must sound";
    ASSERT_TRUE(reference.silentAfterRelease);

    int32_t params = keeper->numParams();
    std::ostringstream failures;
    double worstFactor = 0.0;
    std::string worstCase;
    for (int index = 0; index < params; ++index) {
        // One instance per parameter (creating one costs more than playing a
        // case); each case starts from the silence the previous one ended in,
        // and the hostile values come last.
        auto plugin = startedPlugin();
        for (bool inRange : {true, false}) {
            for (float value : inRange ? std::vector<float>(std::begin(kInRange), std::end(kInRange))
                                       : std::vector<float>(std::begin(kOutOfRange), std::end(kOutOfRange))) {
                const int tail = inRange ? kMaxTailChunks : kMinTailChunks;
                CaseResult r = play(plugin.get(), index, value, tail);
                // A slow case is played twice more before it counts: a denormal
                // stall repeats, a preempted thread or a first touch of memory does not.
                for (int again = 0; again < 2 && r.cpuPerBlock > kCpuFactorLimit * reference.cpuPerBlock; ++again)
                    r.cpuPerBlock = std::min(r.cpuPerBlock, play(plugin.get(), index, value, tail).cpuPerBlock);
                std::ostringstream name;
                name << "parameter " << index << " = " << value;
                if (!r.finite) failures << name.str() << ": output not finite\n";
                if (inRange && r.finite && !r.silentAfterRelease && !sustains(synth, index, value))
                    failures << name.str() << ": still sounding 6 s after the release\n";
                double factor = r.cpuPerBlock / reference.cpuPerBlock;
                if (factor > worstFactor) worstFactor = factor, worstCase = name.str();
                if (factor > kCpuFactorLimit)
                    failures << name.str() << ": a block costs " << factor << "x a normal one\n";
            }
        }
    }
    std::printf("%s: reference %.1f us per block of %d; slowest case %s at %.1fx\n", pluginFileName(synth),
                reference.cpuPerBlock * 1e6, kBlock, worstCase.c_str(), worstFactor);
    EXPECT_EQ(failures.str(), "");
}

INSTANTIATE_TEST_SUITE_P(BothSynths, ParameterSweep, ::testing::Values(Synth::A, Synth::B),
                         [](const auto& info) { return info.param == Synth::A ? "SynthA" : "SynthB"; });

}  // namespace
}  // namespace hosttest
