/*
 * Checks the shared lookup tables and the white noise: one instance is handed to every acquirer
 * and lasts until the last release. It also checks the note table's pitch and octaves, the
 * square-root and sine tables, two wavetable frames recomputed from their partial sums, the range
 * of every frame, and the random generator the noise is drawn from. Each fixture test acquires the
 * tables in SetUp and releases them in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/RandomGenerator.h"

namespace synth_a {
namespace {

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { tables = acquireLookupTables(); }
    void TearDown() override { releaseLookupTables(); }
    const LookupTables* tables = nullptr;
};

// A second acquire returns the same pointer, and releasing it once leaves the first holder's
// tables readable, so acquires and releases are counted.
TEST_F(TablesTest, SharedByEveryUser) {
    const LookupTables* second = acquireLookupTables();
    EXPECT_EQ(second, tables);
    releaseLookupTables();
    EXPECT_FLOAT_EQ(tables->sine[1024], 1.f);  // still alive for the first user
}

// Entry 69 halved is about 439.957 Hz, so each note is stored an octave above where it sounds; 12
// entries up is exactly double, up to note 127.
TEST_F(TablesTest, NoteTableSitsAnOctaveAboveConcertPitchAndCoversAllNotes) {
    EXPECT_FLOAT_EQ(tables->noteTable[0], 16.35f);
    EXPECT_NEAR(tables->noteTable[69] * 0.5f, 439.957f, 0.001f);
    EXPECT_NEAR(tables->noteTable[81] / tables->noteTable[69], 2.f, 1e-5f);
    EXPECT_NEAR(tables->noteTable[127] / tables->noteTable[115], 2.f, 1e-5f);
    EXPECT_EQ(noteFrequency(*tables, 127), tables->noteTable[127]);
}

// tableSqrt returns 1 for an input of 3 just as for 1, so inputs above 1 are limited; sine[1024] =
// 1 and sine[512] = √0.5 put a quarter cycle at 1024 entries, and sine256 reaches 1 at entry 64.
TEST_F(TablesTest, SquareRootAndSines) {
    EXPECT_EQ(tableSqrt(*tables, 1.f), 1.f);
    EXPECT_EQ(tableSqrt(*tables, 3.f), 1.f);
    EXPECT_NEAR(tableSqrt(*tables, 0.5f), std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(tableSqrt(*tables, 0.f), 0.f);
    EXPECT_NEAR(tables->sine[512], std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(tables->sine256[64], 1.f, 1e-6f);
}

// Frame 0 of the fourth set (index 3), recomputed as six cosines at doubling harmonics with
// weights from 0.5 down to 0.05, clamped to 0..1.
TEST_F(TablesTest, Set4Frame0IsTheHalfWeightedCosineSumLimitedToUnipolar) {
    const float* frame = tables->wavetables[3][0];
    for (int n : {0, 1, 100, 512, 1024, 1500, 2047}) {
        const double x = 2.0 * M_PI * n / 2048.0;
        double expected = 0.5 * std::cos(x) + 0.4 * std::cos(2 * x) + 0.3 * std::cos(4 * x) +
                          0.2 * std::cos(8 * x) + 0.1 * std::cos(16 * x) + 0.05 * std::cos(32 * x);
        expected = std::min(1.0, std::max(0.0, expected));
        EXPECT_NEAR(frame[n], expected, 1e-5) << n;
    }
}

// The last frame of the second set, recomputed from four partials whose weights follow the frame
// number 63 out of 64; partial 88's weight (63 - f) / 64 is 0 at f = 63, and the sum is clamped to
// ±1.
TEST_F(TablesTest, Set2LastFrameUsesPartials64To100) {
    const double phi = 2.0 * M_PI * 63 / 64, q = 0.7, r = 63.0 / 64;
    const double a64 = (0.5 + 0.5 * std::sin(phi + q)) * 3.3;
    const double a76 = (0.5 + 0.5 * std::cos(2 * phi + q)) * 2.3 * r;
    const double a88 = 0.0;  // weight (63 - f) / 64
    const double a100 = (0.5 + 0.5 * std::cos(4.05 * phi + q)) * 0.3 * (0.5 + 0.5 * std::sin(phi));
    const float* frame = tables->wavetables[1][63];
    for (int n = 0; n < 2048; n += 7) {
        const double x = 2.0 * M_PI * n / 2048.0;
        double expected = a64 * std::cos(64 * x) + a76 * std::cos(76 * x) +
                          a88 * std::cos(88 * x) + a100 * std::cos(100 * x);
        expected = std::min(1.0, std::max(-1.0, expected));
        EXPECT_NEAR(frame[n], expected, 2e-3) << n;
    }
}

// Every value of every frame must be finite and within ±1; sets from index 4 on must also reach
// exactly 1 in each frame.
TEST_F(TablesTest, TimeDomainSetsAreNormalisedAndEveryFrameIsFinite) {
    for (int set = 0; set < kWavetableSets; ++set) {
        for (int f = 0; f < kWavetableFrames; ++f) {
            float largest = 0.f;
            for (float v : tables->wavetables[set][f]) {
                ASSERT_TRUE(std::isfinite(v));
                ASSERT_LE(std::fabs(v), 1.f);
                largest = std::max(largest, std::fabs(v));
            }
            if (set >= 4) {
                EXPECT_EQ(largest, 1.f) << "set " << set + 1 << " frame " << f;
            }
        }
    }
}

// The first noise values follow the generator's first outputs through the shown scaling, and the
// mean of the whole table stays within 0.02 of zero; the two releases match the two acquires.
TEST(WhiteNoise, ComesFromTheGeneratorFormulaAndIsShared) {
    const float* noise = acquireWhiteNoise();
    EXPECT_EQ(acquireWhiteNoise(), noise);
    RandomGenerator random;
    for (int i = 0; i < 4; ++i) {
        const float r = static_cast<float>(random.next()) / 32768.f;
        EXPECT_FLOAT_EQ(noise[i], (65538.f * r - 32766.f) * 3.0518509e-05f);
    }
    double sum = 0;
    for (int i = 0; i < kWhiteNoiseSize; ++i) {
        ASSERT_GE(noise[i], -1.f);
        ASSERT_LT(noise[i], 1.001f);
        sum += noise[i];
    }
    EXPECT_NEAR(sum / kWhiteNoiseSize, 0.0, 0.02);
    releaseWhiteNoise();
    releaseWhiteNoise();
}

TEST(RandomGenerator, FollowsTheLinearCongruentialFormula) {
    RandomGenerator random;
    EXPECT_EQ(random.next(), 41);  // (1 * 214013 + 2531011) >> 16 & 32767
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);
}

}  // namespace
}  // namespace synth_a
