// Every factory program through the standard phrase (a held four-note chord
// and a short melody at velocity 100), through the built VSTVELMO6.so: the
// bank plays at one loudness, never clips, falls silent after its release and
// keeps the brightness of its family, so a later change that ruins a sound
// fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "CorvelHost.h"
#include "PhraseMeasurement.h"
#include "synth_b/instrument/FactoryPrograms.h"

namespace synth_b::test {
namespace {

// Program 0 keeps the panel's original settings, which play it quieter than
// the rest of the bank; it is held to its own floor.
constexpr int kPinnedProgram = 0;
constexpr double kPinnedPeakFloorDb = -14.0;

constexpr double kPeakFloorDb = -12.0;
constexpr double kPeakCeilingDb = -1.0;
constexpr double kLoudnessSpreadDb = 6.0;

// Spectral centroid while the chord is held, by family, in hertz.
struct Band {
    double low, high;
};
const std::map<SoundFamily, Band> kBrightness = {
    {SoundFamily::Bass, {250, 800}},     {SoundFamily::Drum, {200, 1300}},
    {SoundFamily::Noise, {1000, 6000}},  {SoundFamily::Brass, {450, 4000}},
    {SoundFamily::Strings, {300, 5500}}, {SoundFamily::Pad, {200, 4500}},
    {SoundFamily::Organ, {600, 4500}},   {SoundFamily::Keys, {300, 3500}},
    {SoundFamily::Pluck, {250, 2500}},   {SoundFamily::Bell, {450, 3500}},
    {SoundFamily::Wind, {300, 4500}},    {SoundFamily::Lead, {1300, 6000}},
    {SoundFamily::Effect, {150, 12000}},
};

// Sustained programs are judged by their loudness while the chord is held;
// percussive, noise and effect programs by their peak alone.
bool judgedByLoudness(int program) {
    const ProgramRecord& p = factoryPrograms()[static_cast<size_t>(program)];
    const SoundFamily family = factoryFamily(program);
    const bool sustains = p.envSustain >= 40.0f / 127.0f || p.vcaMode > 0.0f;
    return sustains && family != SoundFamily::Effect && family != SoundFamily::Noise &&
           family != SoundFamily::Drum;
}

// Time the envelope that drives the VCA takes to fall from full level to 0.
double releaseSeconds(int program) {
    const ProgramRecord& p = factoryPrograms()[static_cast<size_t>(program)];
    const double release = p.vcaMode > 0.0f ? 1e-9 : std::max(static_cast<double>(p.envRelease), 1e-9);
    return 1.0 / (std::fabs(std::log(release * 0.94)) * 1.1025);
}

class FactoryBank : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        figures_.resize(kProgramCount);
        for (int p = 0; p < kProgramCount; ++p) figures_[static_cast<size_t>(p)] = measurePhrase(p);
    }
    static const PhraseFigures& of(int program) { return figures_[static_cast<size_t>(program)]; }
    static std::vector<PhraseFigures> figures_;
};
std::vector<PhraseFigures> FactoryBank::figures_;

TEST_F(FactoryBank, EveryProgramPeaksInsideTheBoundsAndNeverClips) {
    for (int p = 0; p < kProgramCount; ++p) {
        const PhraseFigures& f = of(p);
        SCOPED_TRACE(::testing::Message() << "program " << p << " " << factoryPrograms()[static_cast<size_t>(p)].name);
        EXPECT_TRUE(f.finite);
        EXPECT_LE(toDecibels(f.peak), kPeakCeilingDb);
        EXPECT_GE(toDecibels(f.peak), p == kPinnedProgram ? kPinnedPeakFloorDb : kPeakFloorDb);
        EXPECT_LE(f.loudPeak, 1.0f) << "six notes at velocity 127 reach " << toDecibels(f.loudPeak) << " dBFS";
    }
}

TEST_F(FactoryBank, SustainedProgramsPlayAtTheLoudnessOfTheBank) {
    std::vector<double> levels;
    for (int p = 0; p < kProgramCount; ++p)
        if (judgedByLoudness(p)) levels.push_back(toDecibels(of(p).heldRms));
    ASSERT_GT(levels.size(), 40u);
    std::nth_element(levels.begin(), levels.begin() + static_cast<long>(levels.size() / 2), levels.end());
    const double median = levels[levels.size() / 2];
    for (int p = 0; p < kProgramCount; ++p) {
        if (!judgedByLoudness(p)) continue;
        SCOPED_TRACE(::testing::Message() << "program " << p << " " << factoryPrograms()[static_cast<size_t>(p)].name);
        EXPECT_NEAR(toDecibels(of(p).heldRms), median, kLoudnessSpreadDb);
    }
}

TEST_F(FactoryBank, EveryProgramFallsSilentAfterItsRelease) {
    for (int p = 0; p < kProgramCount; ++p) {
        SCOPED_TRACE(::testing::Message() << "program " << p << " " << factoryPrograms()[static_cast<size_t>(p)].name);
        EXPECT_GE(of(p).silentAfter, 0.0) << "still sounding 16 s after the last note off";
        EXPECT_LE(of(p).silentAfter, releaseSeconds(p) + 1.0);
    }
}

TEST_F(FactoryBank, EveryProgramKeepsTheBrightnessOfItsFamily) {
    for (int p = 0; p < kProgramCount; ++p) {
        SCOPED_TRACE(::testing::Message() << "program " << p << " " << factoryPrograms()[static_cast<size_t>(p)].name);
        const Band band = kBrightness.at(factoryFamily(p));
        EXPECT_GE(of(p).centroidHz, band.low);
        EXPECT_LE(of(p).centroidHz, band.high);
    }
}

// Full bend up and down on a plain tone of each program: the pitch moves by the
// program's stated depth (its DCO bend depth, in octaves per unit of bend).
TEST(FactoryBankBend, PitchBendMovesEachProgramByItsDepth) {
    constexpr int kSubSwitchParam = 21;
    constexpr int kNoiseParam = 23;
    constexpr int kUnisonoParam = 49;
    constexpr double kFullBendUp = 16383.0 / 8192.0 - 1.0;  // the largest MIDI bend
    int bending = 0;
    for (int p = 0; p < kProgramCount; ++p) {
        const double octaves = factoryPrograms()[static_cast<size_t>(p)].benderDco;
        SCOPED_TRACE(::testing::Message() << "program " << p << " " << factoryPrograms()[static_cast<size_t>(p)].name);
        auto plugin = startCorvel();
        ASSERT_TRUE(plugin);
        plugin->setProgram(p);
        plainTone(*plugin);
        for (int32_t param : {kSubSwitchParam, kNoiseParam, kUnisonoParam}) plugin->setParameter(param, 0.0f);
        plugin->sendEvents({noteOn(57)});
        render(*plugin, seconds(0.1));
        const double plain = measureFrequency(render(*plugin, seconds(0.5)).left, 44100.0);
        plugin->sendEvents({midiEvent(0xE0, 0x7F, 0x7F)});
        render(*plugin, seconds(0.2));
        const double up = measureFrequency(render(*plugin, seconds(0.5)).left, 44100.0);
        plugin->sendEvents({midiEvent(0xE0, 0x00, 0x00)});
        render(*plugin, seconds(0.2));
        const double down = measureFrequency(render(*plugin, seconds(0.5)).left, 44100.0);
        ASSERT_NEAR(plain, 220.0, 1.0);
        // Within about 7 cents: a semitone of depth is 6 %.
        const double expectedUp = std::pow(2.0, octaves * kFullBendUp), expectedDown = std::pow(2.0, -octaves);
        EXPECT_NEAR(up / plain, expectedUp, 0.004 * expectedUp);
        EXPECT_NEAR(down / plain, expectedDown, 0.004 * expectedDown);
        if (octaves > 0.0) ++bending;
    }
    EXPECT_GT(bending, 100) << "melodic programs bend";
}

}  // namespace
}  // namespace synth_b::test
