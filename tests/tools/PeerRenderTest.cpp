// vst-render against a third-party instrument: the host side must drive a
// plug-in it did not write so that the notes sound where the MIDI file puts them.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "MidiFile.h"
#include "RunProcess.h"
#include "TestPlugins.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBlock = 512;
constexpr int kRate = 44100;

double firstNoteOnSeconds(const midi::MidiFile& file) {
    for (const midi::MidiEvent& e : file.events())
        if ((e.status() & 0xF0) == 0x90 && e.bytes[2] > 0) return e.seconds;
    return -1.0;
}

TEST(PeerRenderTest, ThirdPartySynthSoundsWhereTheMidiSays) {
    if (!fs::exists(kPeerPluginPath)) GTEST_SKIP() << kPeerPluginPath << " is not installed";
    midi::MidiFile midi;
    std::string error;
    const std::string example = examplePath("melody.mid");
    ASSERT_EQ(midi::MidiFile::load(example, midi, error), midi::MidiLoadResult::Ok) << error;
    const double noteOn = firstNoteOnSeconds(midi);
    ASSERT_GT(noteOn, 0.1) << "the example should start after a rest";
    const int64_t expected = std::llround(noteOn * kRate);

    const fs::path wav = fs::temp_directory_path() / ("peer-render-" + std::to_string(::getpid()) + ".wav");
    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "split at events" : "fixed blocks");
        std::vector<std::string> args = {kPeerPluginPath, example, wav.string(), "--block", std::to_string(kBlock)};
        if (split) args.push_back("--split-at-events");
        // The third-party plug-in's own leaks are not ours to report when the
        // host is built with the address sanitizer.
        ProcessResult result = runProcess(vstRenderPath(), args, {"ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(result.exitCode, 0) << result.err;

        SF_INFO info{};
        SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        std::vector<float> audio(static_cast<size_t>(info.frames * info.channels));
        sf_readf_float(file, audio.data(), info.frames);
        sf_close(file);
        ASSERT_EQ(info.channels, 2);

        int64_t firstSound = -1;
        double energy = 0.0;
        for (int64_t i = 0; i < info.frames * 2; ++i) {
            ASSERT_TRUE(std::isfinite(audio[i]));
            energy += audio[i] * audio[i];
            if (firstSound < 0 && std::fabs(audio[i]) > 1e-4f) firstSound = i / 2;
        }
        EXPECT_GT(std::sqrt(energy / static_cast<double>(info.frames * 2)), 0.01) << "render is silent";
        EXPECT_GE(firstSound, expected - kBlock);
        EXPECT_LE(firstSound, expected + kBlock);
    }
    fs::remove(wav);
}

}  // namespace
