// The demo's melody through both synths, rendered by vst-render with the
// settings the demo uses: its pitch bend and its modulation wheel must be
// heard in each render.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "RunProcess.h"
#include "TestPlugins.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRate = 44100.0;

// melody.mid at 120 beats per minute, after a rest of one beat: note 72 from
// 0.5 s to 1.0 s with the wheel at rest and no note before it (later notes
// overlap the release of the one before); note 77 from 2.0 s to 2.5 s with the
// wheel near full; the bend reaches a whole tone up at 2.83 s during the last
// note (76, four semitones above the first).
constexpr double kPlainNote72[] = {0.6, 0.95};
constexpr double kWheelNote77[] = {2.05, 2.45};
constexpr double kBendPeak[] = {2.78, 2.9};

std::vector<std::string> demoSettings(const std::string& plugin) {
    std::vector<std::string> settings;
    std::ifstream file(environmentDir("SOURCE_DIR") + "/examples/" + plugin + ".settings");
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) settings.push_back(line);
    return settings;
}

std::vector<float> renderLeft(const std::string& plugin, const fs::path& wav) {
    std::vector<std::string> args = {environmentDir("PLUGIN_DIR") + "/" + plugin + ".so", examplePath("melody.mid"),
                                     wav.string()};
    for (const std::string& s : demoSettings(plugin)) args.push_back(s);
    const ProcessResult result = runProcess(vstRenderPath(), args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> audio(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, audio.data(), info.frames);
    sf_close(file);
    std::vector<float> left;
    for (size_t i = 0; i < audio.size(); i += static_cast<size_t>(info.channels)) left.push_back(audio[i]);
    return left;
}

// Frequency between two times, from the autocorrelation's strongest peak
// among the periods of 500 Hz to 1 kHz, so that bright or detuned sounds
// measure as well as pure ones. The melody's notes (523 to 740 Hz, bent or
// not) have one period in that span; synth B's first program plays them an
// octave up, where two periods fall in it and three do not, so its pitch reads
// an octave low but its bends and vibrato in the right cents.
double frequency(const std::vector<float>& x, double from, double to) {
    const size_t begin = static_cast<size_t>(from * kRate);
    const size_t end = std::min(x.size(), static_cast<size_t>(to * kRate));
    const int shortest = static_cast<int>(kRate / 1000.0), longest = static_cast<int>(kRate / 500.0);
    if (end <= begin + static_cast<size_t>(2 * longest)) return 0.0;
    const size_t length = end - begin - static_cast<size_t>(longest) - 1;
    auto correlation = [&](int lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (size_t i = begin; i < begin + length; ++i) {
            const double a = x[i], b = x[i + static_cast<size_t>(lag)];
            xy += a * b;
            xx += a * a;
            yy += b * b;
        }
        return xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
    };
    std::vector<double> r(static_cast<size_t>(longest + 2), 0.0);
    for (int lag = shortest - 1; lag <= longest + 1; ++lag) r[static_cast<size_t>(lag)] = correlation(lag);
    int best = shortest;
    for (int lag = shortest; lag <= longest; ++lag)
        if (r[static_cast<size_t>(lag)] > r[static_cast<size_t>(best)]) best = lag;
    // A parabola through the peak and its neighbours places it between samples.
    const double left = r[static_cast<size_t>(best - 1)], mid = r[static_cast<size_t>(best)],
                 right = r[static_cast<size_t>(best + 1)];
    const double curve = left - 2.0 * mid + right;
    const double shift = curve < 0.0 ? 0.5 * (left - right) / curve : 0.0;
    return kRate / (static_cast<double>(best) + shift);
}

// Largest pitch difference, in cents, between 20 ms windows of the span.
double pitchSpread(const std::vector<float>& x, const double (&span)[2]) {
    double low = 1e9, high = 0.0;
    for (double t = span[0]; t + 0.02 <= span[1]; t += 0.01) {
        const double f = frequency(x, t, t + 0.02);
        low = std::min(low, f);
        high = std::max(high, f);
    }
    return 1200.0 * std::log2(high / low);
}

TEST(DemoMelody, BendAndWheelAreHeardInBothSynths) {
    const fs::path folder = fs::temp_directory_path() / ("demo-melody-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path saved = fs::current_path();
    fs::current_path(folder);  // synth A's song recorder writes here
    for (const char* plugin : {"vst_qv7", "VSTVELMO6"}) {
        SCOPED_TRACE(plugin);
        const std::vector<float> left = renderLeft(plugin, folder / "melody.wav");
        ASSERT_GT(left.size(), static_cast<size_t>(3.5 * kRate));
        const double plain = frequency(left, kPlainNote72[0], kPlainNote72[1]) * std::pow(2.0, 4.0 / 12.0);
        const double bent = frequency(left, kBendPeak[0], kBendPeak[1]);
        EXPECT_GT(1200.0 * std::log2(bent / plain), 120.0) << "the bend is heard";
        const double steady = pitchSpread(left, kPlainNote72);
        const double vibrato = pitchSpread(left, kWheelNote77);
        EXPECT_GT(vibrato, 40.0) << "the wheel's vibrato is heard";
        EXPECT_GT(vibrato, 3.0 * steady) << "a note without the wheel holds its pitch";
    }
    fs::current_path(saved);
    fs::remove_all(folder);
}

}  // namespace
