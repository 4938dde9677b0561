/*
 * Tests the distortion and equaliser effects by feeding test signals through runDistortion and
 * runEqualiser in 256-sample blocks via runBlocks. Each fixture holds a parameter set and an
 * effect state, and that state carries over from block to block and from one run call to the next.
 * Tests that loop over cases therefore reset the state first, with a fresh DistortionHold or
 * resetEqualiserState. The distortion shaper has to be created before any run and is freed after
 * the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <set>

#include "synth_a/engine/effects/Distortion.h"
#include "EffectTestSupport.h"
#include "synth_a/engine/effects/Equaliser.h"

namespace synth_a {
namespace {

using namespace test;

// The hold keeps its value from one run call to the next, so any test that runs several cases
// resets it between them.
struct DistortionFixture : ::testing::Test {
    std::unique_ptr<ParameterSet> p = defaultParameters();
    DistortionHold hold;
    DistortionShaper shaper;

    void SetUp() override { createDistortionShaper(shaper); }
    void TearDown() override { freeDistortionShaper(shaper); }

    // Sets the four distortion parameters in real (not normalised) units.
    void set(float kind, float gain, float bitDepth, float rate) {
        p->setReal(param::DistortionType, kind);
        p->setReal(param::DistortionGain, gain);
        p->setReal(param::DistortionBitDepth, bitDepth);
        p->setReal(param::DistortionRate, rate);
    }
    Stereo run(Stereo in) {
        return runBlocks(std::move(in),
                         [&](float* l, float* r) { runDistortion(hold, shaper, *p, 44100, l, r); });
    }
};

// Builds a linear ramp that includes both end points, so n must be at least 2 or the division is
// by zero. For example, n = 2048 from -0.2 to 0.2 steps by 0.4 / 2047.
Stereo ramp(size_t n, float from, float to) {
    Stereo s = silence(n);
    for (size_t i = 0; i < n; ++i)
        s.left[i] = s.right[i] = from + (to - from) * static_cast<float>(i) / static_cast<float>(n - 1);
    return s;
}

TEST_F(DistortionFixture, BitDepthZeroLeavesFiveLevels) {
    set(0.f, 0.f, 0.f, 1.f);  // clip, drive 17, two levels per unit, no hold
    // Driven by 17, the ramp reaches ±3.4 and clips to ±1. Two levels per unit then leave only the
    // five values checked below.
    const Stereo out = run(ramp(2048, -0.2f, 0.2f));
    std::set<float> levels(out.left.begin(), out.left.end());
    EXPECT_EQ(levels, (std::set<float>{-1.f, -0.5f, 0.f, 0.5f, 1.f}));
}

TEST_F(DistortionFixture, ShapesAreDrivenByAtLeastSeventeen) {
    struct Case {
        float kind, gain, bitDepth, x, expected;
    };
    // Full bit depth (2^24 levels) shows the shaping functions themselves; for the
    // power law, bit depth 0 is the exponent 1.
    const Case cases[] = {
        {0.f, 0.f, 1.f, 0.03f, 0.51f},                    // clip(17 x)
        {0.f, 0.f, 1.f, 0.2f, 1.f},                       // clipped
        {0.3f, 0.f, 1.f, 0.03f, std::tanh(0.51f)},        // tanh
        {0.6f, 0.f, 1.f, 0.03f, std::sin(0.51f)},         // sine
        {0.6f, 1.f, 1.f, 0.03f, std::sin(33.f * 0.03f)},  // gain 1 drives by 33
        {0.8f, 0.f, 0.f, 0.03f, 17.f * 0.03f},            // power law: 17 x, no limit
        {0.8f, 0.f, 0.f, -0.05f, -17.f * 0.05f},
        {0.8f, 0.f, 0.f, 0.f, 0.f},
        {0.8f, 0.f, 1.f, 0.f, 0.f},                       // exponent 0: silence stays silent
        {0.8f, 0.f, 1.f, -0.01f, -1.f},
    };
    // Each case uses a constant input and reads sample 100, so the output shows the shaping curve
    // at that single value.
    for (const Case& c : cases) {
        // Clears the held value so the previous case cannot leak into this one.
        hold = DistortionHold{};
        set(c.kind, c.gain, c.bitDepth, 1.f);
        Stereo in = silence(256);
        std::fill(in.left.begin(), in.left.end(), c.x);
        std::fill(in.right.begin(), in.right.end(), c.x);
        const Stereo out = run(in);
        EXPECT_NEAR(out.left[100], c.expected, 1e-3f) << "kind " << c.kind << " x " << c.x;
    }
}

TEST_F(DistortionFixture, PowerLawBeyondFullScaleStaysAtTheCurvesEnd) {
    set(0.8f, 0.f, 0.5f, 1.f);  // exponent 0.5: sqrt(17 |x|)
    Stereo in = silence(256);
    // Only samples 0 to 4 carry input. Values of 1 and beyond should all map to the curve's end,
    // sqrt(17) ≈ 4.123, and -1e30 to its negative.
    const float xs[] = {0.25f, 1.f, 4.f, -1e30f, 0.999f};
    for (int i = 0; i < 5; ++i) in.left[i] = xs[i];
    const Stereo out = run(in);
    EXPECT_NEAR(out.left[0], std::sqrt(17.f * 0.25f), 1e-3f);
    EXPECT_NEAR(out.left[1], std::sqrt(17.f), 1e-3f);
    EXPECT_EQ(out.left[2], out.left[1]);
    EXPECT_EQ(out.left[3], -out.left[1]);
    // sqrt(17 × 0.999) ≈ 4.121, which lies within 5e-3 of the end value.
    EXPECT_NEAR(out.left[4], out.left[1], 5e-3f);
}

// The hold length is 39 - 39 "DistRate": a new value every ceil(H) + 1 samples.
TEST_F(DistortionFixture, HoldLengthsFollowTheRate) {
    struct Case {
        float rate;
        size_t run;
    };
    // Worked through the formula above: rate 1 gives H = 0 and runs of 1. Rate 0 gives H = 39 and
    // runs of 40. Rate 0.5 gives H = 19.5, ceil 20, and runs of 21.
    for (const Case c : {Case{1.f, 1}, Case{0.f, 40}, Case{0.5f, 21}}) {
        hold = DistortionHold{};
        set(0.f, 0.f, 1.f, c.rate);
        const Stereo out = run(ramp(4096, 0.f, 0.05f));  // below clipping: every value differs
        // Counts runs of equal samples in the first 3000 outputs. The run still open at the end is
        // never pushed.
        std::vector<size_t> runs;
        size_t length = 1;
        for (size_t i = 1; i < 3000; ++i) {
            if (out.left[i] == out.left[i - 1]) {
                ++length;
            } else {
                runs.push_back(length);
                length = 1;
            }
        }
        ASSERT_GT(runs.size(), 3u);
        // Starts at r = 1 because the first run begins at sample 0 and need not be a full hold
        // length.
        for (size_t r = 1; r < runs.size(); ++r) EXPECT_EQ(runs[r], c.run) << "rate " << c.rate;
    }
}

TEST_F(DistortionFixture, HoldCarriesAcrossBlocks) {
    set(0.f, 0.f, 1.f, 0.f);  // 40-sample runs, and 256 is not a multiple of 40
    // With 40-sample runs, the run that starts at 239 covers samples 239 to 278 and crosses the
    // block edge at 256.
    const Stereo out = run(ramp(1024, 0.f, 0.05f));
    // New values at samples 39, 79, ...: the run from 239 spans the block edge.
    for (size_t i = 239; i < 279; ++i) EXPECT_EQ(out.left[i], out.left[239]) << i;
    EXPECT_NE(out.left[279], out.left[239]);
    EXPECT_NE(out.left[238], out.left[239]);
}

struct EqualiserFixture : ::testing::Test {
    std::unique_ptr<ParameterSet> p = defaultParameters();
    EqualiserState eq;
    int rate = 44100;

    Stereo run(Stereo in) {
        return runBlocks(std::move(in), [&](float* l, float* r) { runEqualiser(eq, *p, rate, l, r); });
    }
};

// Measures the RMS over the second half of one second, samples 22050 to 44100, so the filter's
// start-up transient is left out. The input RMS is 0.1 / sqrt(2).
TEST_F(EqualiserFixture, BandAtSixDecibelsLiftsItsCentreByTwelve) {
    const int bands[] = {param::Eq100, param::Eq1000, param::Eq4000, param::Eq8000, param::Eq12000};
    for (int b = 0; b < kEqualiserBands; ++b) {
        // Clears the filter memory and sets every other band to 0 dB, so only the band under test
        // shapes the signal.
        resetEqualiserState(eq);
        for (int i : bands) p->setReal(i, 0.f);
        p->setReal(bands[b], 6.f);
        const float f = kEqualiserFrequencies[b];
        const Stereo out = run(sine(44100, f, 44100.f, 0.1f));
        const double gainDb = 20.0 * std::log10(rms(out.left, 22050, 44100) / (0.1 / std::sqrt(2.0)));
        EXPECT_NEAR(gainDb, 12.0, 0.1) << f << " Hz";
    }
}

TEST_F(EqualiserFixture, AllBandsAtZeroPassTheSignal) {
    Stereo in = sine(5 * 44100, 440.f, 44100.f, 0.5f);
    // The right channel gets a pulse train of 0.9 every 7th sample, -0.1 otherwise, so a broadband
    // signal is also checked sample by sample.
    for (size_t i = 0; i < in.right.size(); ++i) in.right[i] = (i % 7 == 0) ? 0.9f : -0.1f;
    const Stereo out = run(in);
    double worst = 0.0;
    for (size_t i = 0; i < in.left.size(); ++i) {
        worst = std::max(worst, std::fabs(static_cast<double>(out.left[i]) - in.left[i]));
        worst = std::max(worst, std::fabs(static_cast<double>(out.right[i]) - in.right[i]));
    }
    // Only float rounding is left, raised by the 100 Hz section's poles close to 1.
    EXPECT_LT(worst, 1e-4);
}

TEST_F(EqualiserFixture, CutAtMinusTwentyDecibelsAndLowRatesStayFinite) {
    p->setReal(param::Eq1000, -20.f);
    const Stereo cut = run(sine(44100, 1000.f, 44100.f, 0.1f));
    // Setting -20 dB measures as -40 dB, the same doubling seen for +6 dB.
    EXPECT_NEAR(20.0 * std::log10(rms(cut.left, 22050, 44100) / (0.1 / std::sqrt(2.0))), -40.0, 0.5);
    // At 22050 Hz the 12 kHz band sits above the Nyquist frequency, where the
    // section would be unstable: it passes the signal instead.
    rate = 22050;
    // The loop from Eq100 to Eq8000 relies on those band parameters having consecutive indices.
    // The lambda returns only the left channel.
    auto lowRate = [&](float band12000) {
        resetEqualiserState(eq);
        for (int i = param::Eq100; i <= param::Eq8000; ++i) p->setReal(i, -3.f);
        p->setReal(param::Eq12000, band12000);
        return run(sine(5 * 22050, 3000.f, 22050.f, 0.1f)).left;
    };
    const std::vector<float> boosted = lowRate(20.f);
    EXPECT_TRUE(allFinite(boosted));
    // Exact equality shows that the 12 kHz setting has no effect at all at this rate.
    EXPECT_EQ(boosted, lowRate(0.f));
}

}  // namespace
}  // namespace synth_a
