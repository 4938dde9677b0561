// vst-render as a user runs it: every kind of failure gives its own exit code,
// one line on stderr and no WAV file; a good run writes the WAV it was asked for.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "ExitCode.h"
#include "RunProcess.h"
#include "TestPlugins.h"

namespace fs = std::filesystem;
using namespace vstrender;

namespace {

class VstRenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vst-render-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "garbage.mid") << "MThd\0\0\0\6 this is not a MIDI file";
        std::ofstream(dir / "cut.mid", std::ios::binary)
            .write("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x10\0\x90\x3c", 25);
        // Sparse: one byte past the size limit of a MIDI file costs no disk.
        std::ofstream(dir / "huge.mid");
        fs::resize_file(dir / "huge.mid", 64u * 1024u * 1024u + 1u);
        fs::create_directory(dir / "folder");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }
    // Files left in the directory besides the MIDI fixtures.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name != "garbage.mid" && name != "cut.mid" && name != "huge.mid" && name != "folder")
                names.push_back(name);
        }
        return names;
    }

    fs::path dir;
};

TEST_F(VstRenderCommandTest, EachFailureHasItsExitCodeOneLineAndNoWav) {
    const std::string wav = path("out.wav");
    const std::string example = examplePath("chords.mid");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* message;  // part of the stderr line
    };
    const Case cases[] = {
        {"missing MIDI file", {recordingPluginPath(), path("none.mid"), wav}, kExitMidiUnreadable, "none.mid"},
        {"MIDI file that is not one", {recordingPluginPath(), path("garbage.mid"), wav}, kExitMidiMalformed,
         "garbage.mid"},
        {"truncated MIDI track", {recordingPluginPath(), path("cut.mid"), wav}, kExitMidiMalformed, "truncated"},
        {"plug-in that does not exist", {path("none.so"), example, wav}, kExitPluginNotLoaded, "none.so"},
        {"library without entry point", {noEntryPluginPath(), example, wav}, kExitNoEntryPoint, "entry point"},
        {"entry point without effect", {nullEffectPluginPath(), example, wav}, kExitNoEffect, "no effect"},
        {"bad block size", {recordingPluginPath(), example, wav, "--block", "0"}, kExitBadOption, "--block"},
        {"unknown option", {recordingPluginPath(), example, wav, "--volume", "11"}, kExitBadOption, "--volume"},
        {"missing output file", {recordingPluginPath(), example}, kExitBadOption, "OUT.wav"},
        {"shared parameter name", {recordingPluginPath(), example, wav, "--param", "Gain=0.5"}, kExitBadOption,
         "give the index"},
        {"program out of range", {recordingPluginPath(), example, wav, "--program", "3"}, kExitBadOption,
         "--program 3"},
        {"output folder missing", {recordingPluginPath(), example, path("no/such/dir/out.wav")}, kExitWavFailed,
         "out.wav"},
        {"output is a folder", {recordingPluginPath(), example, path("folder")}, kExitWavFailed, "is a directory"},
        {"MIDI file that never ends", {recordingPluginPath(), "/dev/zero", wav}, kExitMidiUnreadable,
         "not a regular file"},
        {"MIDI file past the size limit", {recordingPluginPath(), path("huge.mid"), wav}, kExitMidiMalformed,
         "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult result = runProcess(vstRenderPath(), c.args);
        EXPECT_EQ(result.exitCode, c.code) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.err.rfind("vst-render: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder") && fs::is_empty(dir / "folder"));
}

TEST_F(VstRenderCommandTest, WritesFloatOrPcm24WavOfTheScheduledLength) {
    struct Case {
        std::vector<std::string> extra;
        int format;
        int rate;
    };
    const Case cases[] = {
        {{}, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100},
        {{"--pcm24", "--rate", "48000", "--tail", "0"}, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {recordingPluginPath(), examplePath("chords.mid"), path("out.wav")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ProcessResult result = runProcess(vstRenderPath(), args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        SF_INFO info{};
        SNDFILE* file = sf_open(path("out.wav").c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.samplerate, c.rate);
        EXPECT_EQ(info.channels, 2);
        // chords.mid: its last note-off at 7.75 beats of 100 bpm = 4.65 s.
        double tail = c.extra.empty() ? 2.0 : 0.0;
        EXPECT_EQ(info.frames, std::llround(4.65 * c.rate) + 1 + std::llround(tail * c.rate));
        std::vector<float> audio(static_cast<size_t>(info.frames * 2));
        ASSERT_EQ(sf_readf_float(file, audio.data(), info.frames), info.frames);
        sf_close(file);
        // The first chord's three note-ons at frame 0 (impulses of 1 each): kept
        // in float, clipped in PCM.
        EXPECT_NEAR(audio[0], (c.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT ? 3.f : 1.f, 1e-6);
        EXPECT_EQ(leftovers(), std::vector<std::string>{"out.wav"});
        fs::remove(path("out.wav"));
    }
}

// Both synths through --rate at the common rates and at the ends of the range:
// a WAV of that rate and length that sounds, stays finite and below full scale.
// Synth A's level is the same at every rate (its blocks and effects follow the
// rate); synth B's is checked in the whole-plug-in rate tests.
TEST_F(VstRenderCommandTest, RendersBothSynthsAtEveryCommonRate) {
    const int rates[] = {44100, 22050, 48000, 88200, 96000, 192000};
    for (const char* plugin : {"vst_qv7.so", "VSTVELMO6.so"}) {
        double levelAt44k = 0.0;
        for (int rate : rates) {
            SCOPED_TRACE(std::string(plugin) + " at " + std::to_string(rate));
            ProcessResult result =
                runProcess(vstRenderPath(), {environmentDir("PLUGIN_DIR") + "/" + plugin, examplePath("chords.mid"),
                                             path("out.wav"), "--rate", std::to_string(rate), "--tail", "0.5"});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            SF_INFO info{};
            SNDFILE* file = sf_open(path("out.wav").c_str(), SFM_READ, &info);
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(info.samplerate, rate);
            EXPECT_EQ(info.frames, std::llround(4.65 * rate) + 1 + std::llround(0.5 * rate));
            std::vector<float> audio(static_cast<size_t>(info.frames * 2));
            ASSERT_EQ(sf_readf_float(file, audio.data(), info.frames), info.frames);
            sf_close(file);
            double sum = 0.0;
            float peak = 0.f;
            for (float v : audio) {
                ASSERT_TRUE(std::isfinite(v));
                sum += static_cast<double>(v) * v;
                peak = std::max(peak, std::fabs(v));
            }
            EXPECT_GT(peak, 0.001f);
            EXPECT_LT(peak, 1.f);
            const double level = 10.0 * std::log10(sum / static_cast<double>(audio.size()));
            if (rate == 44100) {
                levelAt44k = level;
            } else if (std::string(plugin) == "vst_qv7.so") {
                EXPECT_NEAR(level, levelAt44k, 0.5);
            }
        }
    }
}

TEST_F(VstRenderCommandTest, InfoDescribesThePlugin) {
    ProcessResult result = runProcess(vstRenderPath(), {"--info", recordingPluginPath()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* text : {"name:           TestSynth", "vendor:         Synth Team Tests",
                             "product:        Test Plugin", "vendor version: 1234", "'TsT1'", "(replacing synth)",
                             "outputs:        2", "  3\tGain\t0.250000\t", "\tdB\n", "  2\tDark\n",
                             "receiveVstEvents\tyes (1)", "offline\tno (-1)"})
        EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
}

TEST_F(VstRenderCommandTest, HelpListsTheExitCodes) {
    ProcessResult result = runProcess(vstRenderPath(), {"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const ExitCodeInfo& info : kExitCodeTable)
        EXPECT_NE(result.out.find(info.meaning), std::string::npos) << info.meaning;
}

TEST_F(VstRenderCommandTest, BenchReportsCpuPerAudioSecond) {
    ProcessResult result =
        runProcess(vstRenderPath(), {"--bench", "--bench-runs", "3", recordingPluginPath(), examplePath("melody.mid")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("bench: 3 runs"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("realtime factor"), std::string::npos) << result.out;
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

}  // namespace
