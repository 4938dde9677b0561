/*
 * Tests the engine's filters through their public functions. Biquad coefficients from updateBiquad
 * are checked by their frequency response, by the frequency and width they store, and by a0
 * against closed forms. runBiquadChain is compared bit for bit with runBiquad applied filter after
 * filter. The voice filter stage is checked for its parallel and serial routing and its gain law,
 * and the comb filter for its length, pass-through and feedback. VoiceFilterTest grows the comb
 * lines in SetUp and frees them in TearDown, so updateCombLength and runComb always work on
 * allocated lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "synth_a/engine/Biquad.h"
#include "synth_a/engine/BiquadChain.h"
#include "synth_a/engine/CombFilter.h"
#include "synth_a/engine/VoiceFilters.h"

namespace synth_a {
namespace {

// 2π rounded to float, so the expected w0 below is computed in single precision.
constexpr float kTwoPi = 6.2831855f;

// |H(e^jw)| of the normalised coefficients at frequency f.
double magnitude(const BiquadState& s, double f, int sampleRate) {
    // z is e^(-jw), so the numerator and denominator below are the transfer function in powers of
    // z^-1. At f = 0, z is 1; at f = sampleRate / 2, z is -1. For example, a low-pass's gain at
    // Nyquist is |b0 - b1 + b2| / |1 - a1 + a2|.
    const std::complex<double> z = std::polar(1.0, -2.0 * M_PI * f / sampleRate);
    const std::complex<double> num = double(s.b0) + double(s.b1) * z + double(s.b2) * z * z;
    const std::complex<double> den = 1.0 + double(s.a1) * z + double(s.a2) * z * z;
    return std::abs(num / den);
}

// A centre of -1 means the gain at the centre is not checked; only the notch's is, and it must be
// 0.
TEST(Biquad, ResponsesHaveTheirShape) {
    struct Case {
        FilterType type;
        double f, dc, nyquist, centre;
    };
    // centre: gain at the cutoff or centre frequency 1000 Hz.
    const Case cases[] = {
        {FilterType::LowPass, 1000, 1.0, 0.0, -1},
        {FilterType::HighPass, 1000, 0.0, 1.0, -1},
        {FilterType::BandPass, 1000, 0.0, 0.0, -1},
        {FilterType::Notch, 1000, 1.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        BiquadState s;
        updateBiquad(s, {c.type, float(c.f), 0.5f, 0.f}, 44100);
        EXPECT_NEAR(magnitude(s, 0, 44100), c.dc, 1e-4) << int(c.type);
        EXPECT_NEAR(magnitude(s, 22050, 44100), c.nyquist, 1e-4) << int(c.type);
        if (c.centre >= 0) {
            EXPECT_NEAR(magnitude(s, c.f, 44100), c.centre, 1e-3) << int(c.type);
        }
    }
}

// The pipelined chain must give runBiquad's floats, filter after filter: for
// every chain length, over pieces shorter and longer than the pipeline, with
// the memories carried from piece to piece, through a resonant tail that
// flushes to zero and an input that overflows to inf.
TEST(Biquad, ChainGivesTheSamplesOfFiltersRunOneAfterAnother) {
    // One design per chain slot, so the loop below can try every chain length from 1 to
    // kMaxChainFilters.
    const BiquadDesign designs[kMaxChainFilters] = {{FilterType::LowPass, 900.f, 0.95f, 0.f},
                                                    {FilterType::HighPass, 150.f, 0.6f, 0.f},
                                                    {FilterType::BandPass, 2500.f, 4.f, 6.f},
                                                    {FilterType::Notch, 60.f, 1.5f, 0.f}};
    // The pieces add up to 409 samples. The ones of 1, 2 and 3 samples are shorter than the
    // pipeline, and the 256-sample piece is longer.
    constexpr int kPieces[] = {1, 2, 3, 5, 256, 64, 1, 77};
    int total = 0;
    for (int piece : kPieces) total += piece;
    std::vector<float> input(total, 0.f);
    // Samples 0 to 299 are a sine of amplitude 0.8, except every seventh, which is scaled by 1e38
    // so the filter gains can push it past the float range to inf. Sample 0 is sin(0) = 0 either
    // way.
    for (int i = 0; i < 300; ++i) input[i] = std::sin(0.37f * i) * (i % 7 == 0 ? 1e38f : 0.8f);
    // Sample 300 stays 0, and samples 302 to 408 are the silence after the tiny impulse.
    input[301] = 1e-35f;  // then a long silence: the tail decays into the flush
    for (int count = 1; count <= kMaxChainFilters; ++count) {
        BiquadState serial[kMaxChainFilters], piped[kMaxChainFilters];
        BiquadState* chain[kMaxChainFilters];
        for (int k = 0; k < count; ++k) {
            updateBiquad(serial[k], designs[k], 44100);
            piped[k] = serial[k];
            chain[k] = &piped[k];
        }
        // The right channel is the input reversed, so the two channels differ and a swapped or
        // shared channel would show.
        std::vector<float> expectedLeft = input, expectedRight(input.rbegin(), input.rend());
        std::vector<float> left = expectedLeft, right = expectedRight;
        for (int k = 0; k < count; ++k)
            runBiquad(serial[k], expectedLeft.data(), expectedRight.data(), total);
        for (int from = 0; int piece : kPieces) {
            runBiquadChain(chain, count, left.data() + from, right.data() + from, piece);
            from += piece;
        }
        // memcmp compares bits, so inf, NaN and signed zeros must match exactly; a float
        // comparison would fail on NaN even when both sides agree.
        EXPECT_EQ(std::memcmp(left.data(), expectedLeft.data(), total * sizeof(float)), 0) << count;
        EXPECT_EQ(std::memcmp(right.data(), expectedRight.data(), total * sizeof(float)), 0)
            << count;
        // The filter memories must also match, so a later piece would go on from the same state.
        EXPECT_EQ(std::memcmp(piped, serial, sizeof(BiquadState) * count), 0) << count;
    }
}

TEST(Biquad, FrequencyFloorAndResonanceLimits) {
    BiquadState s;
    updateBiquad(s, {FilterType::LowPass, 16.f, 0.1f, 0.f}, 44100);  // cutoff 4 squared
    // 16 Hz is below the floor, so 20 Hz is stored.
    EXPECT_EQ(s.frequency, 20.f);
    // The third design field 0.1 gives width 0.9, and the next two cases show the width held at
    // 0.05 and 0.95 at its two ends.
    EXPECT_FLOAT_EQ(s.width, 0.9f);
    updateBiquad(s, {FilterType::LowPass, 1000.f, 1.0f, 0.f}, 44100);
    EXPECT_FLOAT_EQ(s.width, 0.05f);
    updateBiquad(s, {FilterType::HighPass, 1000.f, 0.f, 0.f}, 44100);
    EXPECT_FLOAT_EQ(s.width, 0.95f);
}

TEST(Biquad, BandPassAlphaAtZeroGainAndHalfQ) {
    // P = 1 and W = 0.5: the square root is 2, so alpha = sin(w0).
    BiquadState s;
    updateBiquad(s, {FilterType::BandPass, 2000.f, 0.5f, 0.f}, 48000);
    const float w0 = 2000.f * kTwoPi / 48000.f;
    // 2000 Hz at 48000 gives w0 = π/12, so a0 is about 1.2588. a0 here holds 1 + alpha.
    EXPECT_NEAR(s.a0, 1.f + std::sin(w0), 1e-6f);
}

TEST(Biquad, LowPassAlphaFromOctaveBandwidth) {
    BiquadState s;
    updateBiquad(s, {FilterType::LowPass, 3000.f, 0.1f, 0.f}, 44100);
    const float w0 = 3000.f * kTwoPi / 44100.f;
    const float sn = std::sin(w0);
    // The bandwidth factor is the width 0.9 that a third field of 0.1 gives, as
    // FrequencyFloorAndResonanceLimits shows.
    EXPECT_NEAR(s.a0, 1.f + sn * std::sinh(0.34657359f * 0.9f * w0 / sn), 1e-6f);
}

TEST(Biquad, CutoffAboveNyquistStaysStable) {
    BiquadState s;
    // The 10000 Hz cutoff is above the 4000 Hz Nyquist of an 8000 Hz rate; 100 blocks of constant
    // input must stay finite.
    updateBiquad(s, {FilterType::LowPass, 10000.f, 0.95f, 0.f}, 8000);
    std::vector<float> l(256, 1.f), r(256, -1.f);
    for (int b = 0; b < 100; ++b) runBiquad(s, l.data(), r.data());
    for (float v : l) ASSERT_TRUE(std::isfinite(v));
}

TEST(Biquad, DecayingTailFlushesToExactZero) {
    BiquadState s;
    updateBiquad(s, {FilterType::LowPass, 200.f, 0.1f, 0.f}, 44100);
    std::vector<float> l(256, 0.f), r(256, 0.f);
    l[0] = 1.f;
    runBiquad(s, l.data(), r.data());
    for (int b = 0; b < 2000; ++b) {
        std::fill(l.begin(), l.end(), 0.f);
        runBiquad(s, l.data(), r.data());
        // 1.17549435e-38 is the smallest normal float, so no output may be subnormal: each is
        // exactly zero or normal.
        for (float v : l) ASSERT_TRUE(v == 0.f || std::fabs(v) >= 1.17549435e-38f);
    }
    // After 2000 silent blocks, the left memory has flushed to exactly zero.
    EXPECT_EQ(s.y1L, 0.f);
}

class VoiceFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadDefaultParameters(p);
        comb = &render.comb;
        // Sizes the comb lines for 44100 Hz; tests that use another rate grow them again.
        growCombLines(*comb, 44100);
    }
    void TearDown() override { freeCombState(render.comb); }

    std::vector<float> noise(int seed) {
        std::vector<float> x(256);
        unsigned s = seed;
        for (float& v : x) {
            // A linear congruential step. Bits 16 to 30 give 0 to 32767, which maps to -1 up to
            // 32767 / 16384 - 1 ≈ 0.99994.
            s = s * 1103515245u + 12345u;
            v = ((s >> 16) & 0x7fff) / 16384.f - 1.f;
        }
        return x;
    }

    ParameterSet p;
    VoiceRender render;
    CombState* comb = nullptr;
};

TEST_F(VoiceFilterTest, ParallelRoutingSumsTheFilters) {
    p.setReal(param::LowPassOn, 1.f);
    p.setReal(param::LowPassCutoff, 30.f);
    p.setReal(param::HighPassOn, 1.f);
    p.setReal(param::HighPassCutoff, 60.f);
    // The gain is 10^(dB / 10 - 1), so 10 gives 1 and the filter outputs are compared unscaled.
    p.setReal(param::Gain, 10.f);  // gain 1
    const std::vector<float> in = noise(1);

    // Reference: each filter alone on the same input.
    BiquadState lp, hp;
    // The reference coefficients come from the same design function and modulation the voice stage
    // reads.
    updateBiquad(lp, designFromParameters(FilterType::LowPass, p, render.modulation), 44100);
    updateBiquad(hp, designFromParameters(FilterType::HighPass, p, render.modulation), 44100);
    std::vector<float> lpL = in, lpR = in, hpL = in, hpR = in;
    runBiquad(lp, lpL.data(), lpR.data());
    runBiquad(hp, hpL.data(), hpR.data());

    // FilterMode 1 is parallel: each output sample must equal the sum of the filters run alone.
    p.setReal(param::FilterMode, 1.f);
    std::vector<float> l = in, r = in;
    runVoiceFilters(render, p, 44100, l.data(), r.data());
    for (int i = 0; i < 256; ++i) ASSERT_FLOAT_EQ(l[i], lpL[i] + hpL[i]) << i;

    // Serial routing: the high-pass hears the low-pass output.
    p.setReal(param::FilterMode, 0.f);
    // A fresh VoiceRender starts the serial run from zero memories instead of those left by the
    // parallel run.
    VoiceRender fresh;
    std::vector<float> sl = in, sr = in;
    runVoiceFilters(fresh, p, 44100, sl.data(), sr.data());
    BiquadState lp2, hp2;
    updateBiquad(lp2, designFromParameters(FilterType::LowPass, p, render.modulation), 44100);
    updateBiquad(hp2, designFromParameters(FilterType::HighPass, p, render.modulation), 44100);
    std::vector<float> el = in, er = in;
    runBiquad(lp2, el.data(), er.data());
    runBiquad(hp2, el.data(), er.data());
    for (int i = 0; i < 256; ++i) ASSERT_FLOAT_EQ(sl[i], el[i]) << i;
}

TEST_F(VoiceFilterTest, ParallelWithNothingOnIsSilent) {
    p.setReal(param::FilterMode, 1.f);
    std::vector<float> l = noise(2), r = noise(3);
    runVoiceFilters(render, p, 44100, l.data(), r.data());
    // No filter is switched on in the default parameters, so the parallel sum is all zeros.
    for (float v : l) ASSERT_EQ(v, 0.f);
}

TEST_F(VoiceFilterTest, GainInDecibelsOverTen) {
    struct Case {
        float db, gain;
    };
    for (const Case c : {Case{0.f, 0.1f}, Case{20.f, 10.f}, Case{-20.f, 0.001f}, Case{10.f, 1.f}}) {
        p.setReal(param::Gain, c.db);
        EXPECT_NEAR(voiceGain(p), c.gain, c.gain * 1e-5f) << c.db;
    }
}

TEST_F(VoiceFilterTest, CombLengthFollowsDelayAndEnvelope) {
    struct Case {
        int sampleRate;
        float delayMs, envelope;
        int length;
    };
    const Case cases[] = {{44100, 5.f, 1.f, 220}, {44100, 5.f, 0.5f, 110},
                          {48000, 5.f, 1.f, 240}, {44100, 0.1f, 0.f, 0}};
    p.setReal(param::CombEnv, 1.f);
    for (const Case& c : cases) {
        // Regrows the lines for each case's rate before the length is taken.
        growCombLines(*comb, c.sampleRate);
        p.setReal(param::CombDelay, c.delayMs);
        // With CombEnv at 1, the first envelope's value scales the delay.
        render.modulation.envValue[0] = c.envelope;
        updateCombLength(*comb, p, render.modulation, c.sampleRate);
        EXPECT_EQ(comb->length, c.length) << c.delayMs << " ms x " << c.envelope;
    }
}

TEST_F(VoiceFilterTest, CombWithoutFeedbackPassesTheInputOnceTheLineIsFlushed) {
    for (float mode : {0.f, 1.f}) {
        clearCombState(*comb);
        // Fills the whole line with 0.3, so any sample read from the old line would differ from
        // the input.
        for (int i = 0; i < comb->capacity; ++i) comb->left[i] = comb->right[i] = 0.3f;
        p.setReal(param::CombMode, mode);
        p.setReal(param::CombFeedback, 0.f);
        updateCombLength(*comb, p, render.modulation, 44100);
        std::vector<float> l = noise(4), r = noise(5);
        runComb(*comb, p, l.data(), r.data());  // first 220 samples carry the old line
        std::vector<float> in = noise(6);
        l = in;
        r = in;
        runComb(*comb, p, l.data(), r.data());
        // With feedback 0, the second block must pass the input unchanged in both comb modes.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(l[i], in[i]) << mode;
    }
}

TEST_F(VoiceFilterTest, CombFeedsBackAfterItsLength) {
    // 44100 × 0.001 = 44.1 is truncated to 44.
    p.setReal(param::CombDelay, 1.f);  // 44 samples
    p.setReal(param::CombFeedback, 0.5f);
    updateCombLength(*comb, p, render.modulation, 44100);
    ASSERT_EQ(comb->length, 44);
    std::vector<float> l(256, 0.f), r(256, 0.f);
    l[0] = 1.f;
    runComb(*comb, p, l.data(), r.data());
    EXPECT_EQ(l[0], 1.f);
    EXPECT_EQ(l[44], 0.5f);   // e = 0.5 x (0 + 1)
    // Each trip round the line halves the impulse: 1, then 0.5, then 0.25.
    EXPECT_EQ(l[88], 0.25f);
    EXPECT_EQ(l[43], 0.f);
}

TEST_F(VoiceFilterTest, ZeroLengthCombStaysInsideItsLine) {
    p.setReal(param::CombEnv, 1.f);
    render.modulation.envValue[0] = 0.f;
    // Envelope 0 makes the length 0; four blocks must leave the position at 0.
    updateCombLength(*comb, p, render.modulation, 44100);
    std::vector<float> l = noise(7), r = noise(8);
    for (int b = 0; b < 4; ++b) runComb(*comb, p, l.data(), r.data());
    EXPECT_EQ(comb->position, 0);
}

}  // namespace
}  // namespace synth_a
