// Every factory program through the built plug-in, with the factory bank beside
// it: level, tail and character are part of a sound, so a change to the engine
// or the bank that ruins one fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "ProgramRender.h"

namespace synth_a::soundtest {
namespace {

// Seconds after the last key is released by which each group is below -60 dBFS.
double tailLimit(const std::string& name) {
    static const std::map<std::string, double> kLimits = {
        {"BS", 2.0}, {"LD", 3.5}, {"PD", 7.0}, {"KB", 5.0}, {"PL", 4.0}, {"ST", 6.0}, {"AR", 6.0}, {"FX", 8.0}};
    auto found = kLimits.find(name.substr(0, 2));
    return found == kLimits.end() ? 2.0 : found->second;
}

bool isDrone(const std::string& name) { return name.find("Drone") != std::string::npos; }

struct ProgramResult {
    std::string name;
    bool finite = true;
    float peak = 0.f;        // whole phrase and tail
    float phraseRms = 0.f;   // while keys are held
    // Still sounding at least a quarter as strong (-12 dB) in the last half
    // second of the held chord: such sounds are compared by RMS with the rest
    // of the bank; decaying ones (plucks, bells, drums) are judged by peak.
    bool sustained = false;
    double tail = 0.0;       // seconds from key release to -60 dBFS
    float loudPeak = 0.f;    // six notes at velocity 127
    std::vector<float> fingerprint;  // every 4th sample of phrase and early tail, both sides
};

bool allFinite(const Stereo& audio) {
    for (size_t i = 0; i < audio.size(); ++i)
        if (!std::isfinite(audio.left[i]) || !std::isfinite(audio.right[i])) return false;
    return true;
}

ProgramResult measure(const PluginWithBank& bank, int program) {
    ProgramResult result;
    const size_t release = static_cast<size_t>(kPhraseEnd * kRate);
    {
        auto plugin = bank.open(program);
        result.name = plugin->programName(program);
        const Stereo audio = play(*plugin, standardPhrase(), kPhraseEnd + 14.0);
        result.finite = allFinite(audio);
        result.peak = peakOf(audio);
        result.phraseRms = rmsOf(audio, 0, release);
        result.sustained = rmsOf(audio, release - kRate / 2, release) >= result.phraseRms / 4.f;
        result.tail = lastAbove(audio, 1e-3f, release);
        const size_t end = std::min(audio.size(), release + kRate);
        for (size_t i = 0; i < end; i += 4) {
            result.fingerprint.push_back(audio.left[i]);
            result.fingerprint.push_back(audio.right[i]);
        }
    }
    auto plugin = bank.open(program);
    const Stereo loud = play(*plugin, loudChord(), 2.0);
    result.finite = result.finite && allFinite(loud);
    result.loudPeak = peakOf(loud);
    return result;
}

float relativeDifference(const std::vector<float>& a, const std::vector<float>& b) {
    double diff = 0.0, energy = 0.0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        diff += double(a[i] - b[i]) * (a[i] - b[i]);
        energy += std::max(double(a[i]) * a[i], double(b[i]) * b[i]);
    }
    return energy > 0.0 ? static_cast<float>(std::sqrt(diff / energy)) : 0.f;
}

class FactorySounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PluginWithBank bank;
        for (int p = 0; p < 128; ++p) results_.push_back(measure(bank, p));
        std::printf("%4s  %-24s %9s %9s %8s %9s %10s\n", "#", "program", "peak dB", "RMS dB", "tail s", "6x127 dB",
                    "judged by");
        for (size_t p = 0; p < results_.size(); ++p) {
            const ProgramResult& r = results_[p];
            std::printf("%4zu  %-24s %9.1f %9.1f %8.2f %9.1f %10s\n", p, r.name.c_str(), dbfs(r.peak),
                        dbfs(r.phraseRms), r.tail, dbfs(r.loudPeak), r.sustained ? "RMS" : "peak");
        }
    }
    static void TearDownTestSuite() { results_.clear(); }

    static float medianSustainedRmsDb() {
        std::vector<float> levels;
        for (const ProgramResult& r : results_)
            if (r.sustained) levels.push_back(dbfs(r.phraseRms));
        std::sort(levels.begin(), levels.end());
        return levels.empty() ? 0.f : levels[levels.size() / 2];
    }

    static std::vector<ProgramResult> results_;
};
std::vector<ProgramResult> FactorySounds::results_;

TEST_F(FactorySounds, EveryProgramIsFiniteAndPeaksBetweenMinus12AndMinus1Dbfs) {
    for (const ProgramResult& r : results_) {
        EXPECT_TRUE(r.finite) << r.name;
        EXPECT_GE(dbfs(r.peak), -12.f) << r.name;
        EXPECT_LE(dbfs(r.peak), -1.f) << r.name;
    }
}

TEST_F(FactorySounds, SustainedProgramsLieWithin6DbOfTheMedianRms) {
    const float median = medianSustainedRmsDb();
    for (const ProgramResult& r : results_)
        if (r.sustained) {
            EXPECT_NEAR(dbfs(r.phraseRms), median, 6.f) << r.name;
        }
}

TEST_F(FactorySounds, SixNotesAtFullVelocityStayBelowFullScale) {
    for (const ProgramResult& r : results_) EXPECT_LT(r.loudPeak, 1.f) << r.name;
}

TEST_F(FactorySounds, EveryProgramFallsSilentAfterItsKeysAreReleased) {
    for (const ProgramResult& r : results_)
        if (!isDrone(r.name)) {
            EXPECT_LE(r.tail, tailLimit(r.name)) << r.name;
        }
}

TEST_F(FactorySounds, NoTwoProgramsSoundAlike) {
    for (size_t a = 0; a < results_.size(); ++a)
        for (size_t b = a + 1; b < results_.size(); ++b)
            EXPECT_GT(relativeDifference(results_[a].fingerprint, results_[b].fingerprint), 0.05f)
                << results_[a].name << " and " << results_[b].name;
}

}  // namespace
}  // namespace synth_a::soundtest
