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

// melody.mid at 120 beats per minute, after a rest of one beat: note 76 from
// 1.25 s to 1.5 s with the wheel at rest; note 77 from 2.0 s to 2.5 s with the
// wheel near full; the bend reaches a whole tone up at 2.83 s during the last
// note (76 again).
constexpr double kPlainNote76[] = {1.3, 1.45};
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

// Mean frequency between two times, from the interpolated rising zero crossings.
double frequency(const std::vector<float>& x, double from, double to) {
    std::vector<double> t;
    const size_t end = std::min(x.size(), static_cast<size_t>(to * kRate));
    for (size_t i = static_cast<size_t>(from * kRate) + 1; i < end; ++i)
        if (x[i - 1] < 0.f && x[i] >= 0.f) t.push_back(static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]));
    if (t.size() < 3) return 0.0;
    return kRate * static_cast<double>(t.size() - 1) / (t.back() - t.front());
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
        const double plain = frequency(left, kPlainNote76[0], kPlainNote76[1]);
        const double bent = frequency(left, kBendPeak[0], kBendPeak[1]);
        EXPECT_GT(1200.0 * std::log2(bent / plain), 120.0) << "the bend is heard";
        const double steady = pitchSpread(left, kPlainNote76);
        const double vibrato = pitchSpread(left, kWheelNote77);
        EXPECT_GT(vibrato, 40.0) << "the wheel's vibrato is heard";
        EXPECT_GT(vibrato, 3.0 * steady) << "a note without the wheel holds its pitch";
    }
    fs::current_path(saved);
    fs::remove_all(folder);
}

}  // namespace
