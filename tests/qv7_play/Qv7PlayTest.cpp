// qv7-play as a user runs it: a song recorded by the song recorder plays back
// with its notes where the capture put them; bad input gives one error line.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "synth_a/engine/Parameters.h"
#include "synth_a/files/SongExport.h"
#include "synth_a/files/SongFormat.h"
#include "synth_a/files/SongRecorder.h"
#include "vst2/host/HostedPlugin.h"

namespace {

namespace fs = std::filesystem;

// recordSong sets this before each event, so the recorder reads exact, repeatable times.
uint32_t fakeMilliseconds = 0;
uint32_t fakeClock() { return fakeMilliseconds; }

// Each test runs inside its own fresh temporary folder as the working directory, so the song,
// settings, out.wav and errors.txt it uses are relative paths there.
class Qv7PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/qv7-play-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        saved = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        // The old directory is restored before the folder is removed, so the process never sits in
        // a deleted directory.
        fs::current_path(saved);
        fs::remove_all(folder);
    }

    struct Run {
        int status;
        std::string errors;
    };
    // Runs qv7-play from TOOLS_DIR, or the working directory, through the shell with its standard
    // error sent to errors.txt; the status is the raw std::system value, which the tests only
    // compare with 0.
    Run play(const std::string& arguments) {
        const char* toolsDir = std::getenv("TOOLS_DIR");
        std::string command = std::string(toolsDir ? toolsDir : ".") + "/qv7-play " + arguments + " 2>errors.txt";
        int status = std::system(command.c_str());
        std::ifstream in("errors.txt");
        return {status, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    }

    // Records notes the way the plug-in does: two instances, a fake clock.
    void recordSong() {
        ParameterSetDefaults defaults;
        // Two registered instances share this recorder, as two plug-in instances would.
        synth_a::SongRecorder recorder(lock, fakeClock);
        const int lead = recorder.registerInstance();
        const int bass = recorder.registerInstance();
        auto event = [&](int instance, uint32_t ms, uint8_t status, uint8_t note, uint8_t velocity) {
            // The clock starts at 50000 ms, so the times below are offsets from the first event
            // rather than absolute clock values.
            fakeMilliseconds = 50000 + ms;
            const uint8_t midi[3] = {status, note, velocity};
            recorder.record(instance, midi);
        };
        // Three note-ons at 0, 1.0 and 2.0 s, each held 200 ms, are the three onsets that
        // PlaysTheNotesWhereTheCapturePutThem looks for.
        event(lead, 0, 0x90, 69, 127);
        event(lead, 200, 0x80, 69, 0);
        event(bass, 1000, 0x90, 45, 90);
        event(bass, 1200, 0x80, 45, 0);
        event(lead, 2000, 0x90, 72, 60);
        event(lead, 2200, 0x80, 72, 0);
        // Each instance is finished with the default parameter values; afterwards the tests read
        // kSongFileName and kSettingsFileName from the working folder.
        recorder.finish(lead, defaults.norms.data());
        recorder.finish(bass, defaults.norms.data());
    }

    struct ParameterSetDefaults {
        // The defaults are reset, then loaded, and their normalized values copied into norms for
        // finish.
        ParameterSetDefaults() {
            synth_a::ParameterSet set;
            synth_a::resetParameterSet(set);
            synth_a::loadDefaultParameters(set);
            for (int i = 0; i < synth_a::kParameterCount; ++i) norms[i] = set.norm(i);
        }
        std::array<float, synth_a::kParameterCount> norms{};
    };

    // Returns |left| + |right| for each frame of a stereo float WAV and its sample rate through
    // rate; it returns empty, leaving rate alone, when the file cannot be opened.
    std::vector<float> readMono(const std::string& path, int& rate) {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        EXPECT_NE(file, nullptr) << path;
        if (!file) return {};
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
        // sf_readf_float fills interleaved frames, so the buffer holds two floats per frame.
        std::vector<float> frames(2 * static_cast<std::size_t>(info.frames));
        sf_readf_float(file, frames.data(), info.frames);
        sf_close(file);
        rate = info.samplerate;
        std::vector<float> mono(static_cast<std::size_t>(info.frames));
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = std::fabs(frames[2 * i]) + std::fabs(frames[2 * i + 1]);
        return mono;
    }

    // Starts of sound after at least gap frames of silence.
    static std::vector<std::size_t> onsets(const std::vector<float>& mono, std::size_t gap) {
        std::vector<std::size_t> found;
        std::size_t quiet = gap;
        for (std::size_t i = 0; i < mono.size(); ++i) {
            // Anything at or below 1e-3 counts as silence.
            if (mono[i] > 1e-3f) {
                if (quiet >= gap) found.push_back(i);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        return found;
    }

    std::string folder;
    fs::path saved;
    std::mutex lock;
};

TEST_F(Qv7PlayTest, PlaysTheNotesWhereTheCapturePutThem) {
    recordSong();
    // Both rates are rendered, so onsets must scale with the rate rather than stay at fixed frame
    // counts.
    for (int rate : {44100, 48000}) {
        Run run = play(std::string(synth_a::kSongFileName) + " " + synth_a::kSettingsFileName + " out.wav --rate " +
                       std::to_string(rate));
        ASSERT_EQ(run.status, 0) << run.errors;
        int fileRate = 0;
        const std::vector<float> mono = readMono("out.wav", fileRate);
        EXPECT_EQ(fileRate, rate);
        // Recorded at 0, 1.0 and 2.0 s (all on the 5-tick grid); the engine
        // works in 256-sample blocks, so a note may start up to a block late.
        const std::vector<std::size_t> found = onsets(mono, static_cast<std::size_t>(rate / 10));
        ASSERT_EQ(found.size(), 3u);
        for (int n = 0; n < 3; ++n) {
            // Onset n is expected at n seconds, e.g. 96000 for the third note at 48000.
            const std::size_t expected = static_cast<std::size_t>(n * rate);
            EXPECT_GE(found[n], expected) << n;
            // The 256-frame allowance is the block delay from the comment above, plus 64 frames
            // more.
            EXPECT_LE(found[n], expected + 256 + 64) << n;
        }
        // The rendered file must stay under 13 seconds.
        EXPECT_LT(mono.size(), static_cast<std::size_t>(13 * rate));
    }
}

// The whole road: the plug-in, hosted as a file renderer would host it,
// records what it plays; qv7-play plays the recording back.
TEST_F(Qv7PlayTest, PlaysBackWhatThePluginRecorded) {
    const char* pluginDir = std::getenv("PLUGIN_DIR");
    ASSERT_NE(pluginDir, nullptr);
    // The plug-in is loaded from a copy inside the scratch folder.
    fs::copy_file(std::string(pluginDir) + "/vst_qv7.so", folder + "/vst_qv7.so");
    {
        std::string error;
        auto plugin = vst2::HostedPlugin::load(folder + "/vst_qv7.so", &error);
        ASSERT_TRUE(plugin) << error;
        plugin->setOffline(true);
        // At 44100 Hz a 441-frame block is 10 ms, so renderTenths(t) renders 10 * t blocks, t
        // tenths of a second.
        plugin->start(44100.0, 441);
        std::vector<float> left(441), right(441);
        float* outputs[2] = {left.data(), right.data()};
        auto renderTenths = [&](int tenths) {
            for (int block = 0; block < 10 * tenths; ++block) plugin->processReplacing(outputs, 441);
        };
        auto note = [&](uint8_t status, uint8_t key) {
            vst2::VstMidiEvent e{};
            e.type = vst2::kVstMidiType;
            e.byteSize = sizeof e;
            e.midiData[0] = static_cast<char>(status);
            e.midiData[1] = static_cast<char>(key);
            // Note-ons carry velocity 100 and note-offs 0.
            e.midiData[2] = static_cast<char>(status >= 0x90 ? 100 : 0);
            plugin->sendEvents({e});
        };
        // Each key is held 0.3 s and followed by 1.2 s of silence, 1.5 s in all, so the onsets
        // expected below fall at 0, 1.5 and 3.0 s.
        for (uint8_t key : {57, 60, 64}) {
            note(0x90, key);
            renderTenths(3);
            note(0x80, key);
            renderTenths(12);
        }
    }
    Run run = play(std::string(synth_a::kSongFileName) + " " + synth_a::kSettingsFileName + " out.wav");
    ASSERT_EQ(run.status, 0) << run.errors;
    int rate = 0;
    const std::vector<float> mono = readMono("out.wav", rate);
    const std::vector<std::size_t> found = onsets(mono, static_cast<std::size_t>(rate / 10));
    ASSERT_EQ(found.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const auto expected = static_cast<std::size_t>(n * 1.5 * rate);
        EXPECT_GE(found[n], expected) << n;
        EXPECT_LE(found[n], expected + 256 + 64) << n;
    }
}

// Every bad case must exit nonzero, write exactly one newline-terminated line to standard error
// and leave no out.wav behind.
TEST_F(Qv7PlayTest, BadInputGivesOneErrorLineAndNoWav) {
    recordSong();
    std::vector<char> song;
    {
        std::ifstream in(synth_a::kSongFileName, std::ios::binary);
        song.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // cut.qv7m is the recorded song with its last 3 bytes removed.
    std::ofstream(std::string("cut.qv7m"), std::ios::binary).write(song.data(), static_cast<std::streamsize>(song.size() - 3));
    std::ofstream("bad.qv7", std::ios::binary) << "\x01\x02";
    std::ofstream("none.qv7", std::ios::binary) << std::string(1, '\0');  // no settings for the song's channels
    std::vector<uint8_t> capture;
    for (int i = 0; i < 40; ++i) capture.insert(capture.end(), {0xFF, 0xFF, 0x90, 60, 127});  // days long
    std::string log;
    // The song is built with exportSong from a capture made of 40 repeats of the same five-byte
    // record.
    const std::vector<uint8_t> endless = synth_a::exportSong(capture.data(), capture.size(), synth_a::kSongGrid, log);
    std::ofstream("endless.qv7m", std::ios::binary)
        .write(reinterpret_cast<const char*>(endless.data()), static_cast<std::streamsize>(endless.size()));

    const std::string settings = synth_a::kSettingsFileName;
    const std::string songFile = synth_a::kSongFileName;
    // The cases are: a cut song, bad settings, a missing song, settings with no channels, no
    // output path, a rate of 0, an endless song, /dev/zero as the song, and a directory as the
    // output.
    const std::string cases[] = {"cut.qv7m " + settings + " out.wav",  songFile + " bad.qv7 out.wav",
                                 "missing.qv7m " + settings + " out.wav", songFile + " none.qv7 out.wav",
                                 songFile + " " + settings,             songFile + " " + settings + " out.wav --rate 0",
                                 "endless.qv7m " + settings + " out.wav",
                                 "/dev/zero " + settings + " out.wav",   songFile + " " + settings + " ."};
    for (const std::string& arguments : cases) {
        Run run = play(arguments);
        EXPECT_NE(run.status, 0) << arguments;
        ASSERT_FALSE(run.errors.empty()) << arguments;
        // The only newline being the last character means exactly one line.
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << arguments << ": " << run.errors;
        EXPECT_FALSE(fs::exists("out.wav")) << arguments;
    }
}

// "-" is standard output, which gets the WAV as it is, not a file named "-".
TEST_F(Qv7PlayTest, WritesTheWavToStandardOutput) {
    recordSong();
    // The shell redirects qv7-play's standard output into stdout.wav.
    Run run = play(std::string(synth_a::kSongFileName) + " " + synth_a::kSettingsFileName + " - >stdout.wav");
    ASSERT_EQ(run.status, 0) << run.errors;
    int rate = 0;
    const std::vector<float> mono = readMono("stdout.wav", rate);
    // No --rate is given, and 44100 is expected.
    EXPECT_EQ(rate, 44100);
    // 4410 frames is 0.1 s of silence at that rate.
    EXPECT_EQ(onsets(mono, 4410).size(), 3u);
    EXPECT_FALSE(fs::exists("-"));
}

}  // namespace
