// When the shell may stop the graph: a block of exact zeros, or a long enough
// run of output below the silence level, whatever the host's block size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "synth_b/core/SilenceDetector.h"

namespace synth_b::test {
namespace {

constexpr int32_t kRun = SilenceDetector::kRunLength;
constexpr float kQuiet = 3e-36f;  // where a tail settles under flush-to-zero

struct Outcome {
    std::vector<float> samples;  // left; right gets the same
    std::vector<bool> silentAfter;  // per block
};

Outcome feed(std::vector<float> samples, int32_t block) {
    SilenceDetector detector;
    std::vector<float> right = samples;
    Outcome out;
    for (size_t at = 0; at < samples.size(); at += static_cast<size_t>(block)) {
        const auto n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(block), samples.size() - at));
        out.silentAfter.push_back(detector.rendered(samples.data() + at, right.data() + at, n));
    }
    out.samples = samples;
    return out;
}

std::vector<float> tail(int32_t loud, int32_t quiet) {
    std::vector<float> s(static_cast<size_t>(loud), 0.25f);
    s.resize(static_cast<size_t>(loud + quiet), kQuiet);
    return s;
}

TEST(SilenceDetector, QuietRunEndsTheOutputOnlyOnceItIsLongEnough) {
    const struct {
        const char* what;
        std::vector<float> samples;
        bool silent;
    } cases[] = {
        {"exact zeros", std::vector<float>(4, 0.0f), true},
        {"quiet, shorter than a run", tail(10, kRun - 1), false},
        {"quiet for a whole run", tail(10, kRun), true},
        {"one loud sample at the end", [] { auto s = tail(0, 2 * kRun); s.back() = 1e-3f; return s; }(), false},
        {"a zero crossing of a tone", {0.5f, 0.0f, -0.5f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = feed(c.samples, static_cast<int32_t>(c.samples.size()));
        EXPECT_EQ(out.silentAfter.back(), c.silent);
    }
}

// Quiet samples past a full run go out as exact zeros, the run itself and
// everything louder untouched; the same for any host block size.
TEST(SilenceDetector, ZeroesTheSamePastTheRunForEveryBlockSize) {
    std::vector<float> samples = tail(100, 4 * kRun);
    samples[100 + 2 * kRun] = 0.01f;  // the tail comes back once
    const Outcome whole = feed(samples, static_cast<int32_t>(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) {
        const bool pastRun = (i >= 100 + kRun && i < 100 + 2 * kRun) || i > 100 + 3 * kRun;
        ASSERT_EQ(whole.samples[i], pastRun ? 0.0f : samples[i]) << i;
    }
    for (int32_t block : {1, 17, 64, 4096}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(feed(samples, block).samples, whole.samples);
    }
}

}  // namespace
}  // namespace synth_b::test
