// The song recorder: what it captures, what it leaves behind when the
// instances go, and that it stays harmless where it cannot write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "PluginTestSupport.h"
#include "synth_a/files/SongFile.h"
#include "synth_a/files/SongFormat.h"
#include "synth_a/files/SongRecorder.h"

namespace synth_a::test {
namespace {

// The recorder's only clock in these tests. record() sets it before each event, so event times are
// exact.
uint32_t fakeMilliseconds = 0;
uint32_t fakeClock() { return fakeMilliseconds; }

// Fills every parameter with one value, so each instance's record can be recognised in the
// settings file.
std::array<float, kParameterCount> norms(float value) {
    std::array<float, kParameterCount> n{};
    n.fill(value);
    return n;
}

// Each test runs with its own scratch folder as working directory, where the recorder writes its
// capture, log, song and settings files. lock is the mutex handed to each recorder.
class SongRecorderTest : public ::testing::Test {
protected:
    void record(SongRecorder& recorder, int instance, uint32_t atMs, uint8_t status, uint8_t note, uint8_t velocity) {
        fakeMilliseconds = atMs;
        const uint8_t midi[3] = {status, note, velocity};
        recorder.record(instance, midi);
    }

    ScratchFolder folder;
    WorkingDirectory cwd{folder.path()};
    std::mutex lock;
};

// One tick is 20 ms, truncated: 100019 ms gives 5000 and 100121 gives 5006. The first event counts
// 0 ticks whatever the clock reads.
TEST_F(SongRecorderTest, CapturesEventsWithTicksSinceThePreviousEvent) {
    SongRecorder recorder(lock, fakeClock);
    const int first = recorder.registerInstance();
    const int second = recorder.registerInstance();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    record(recorder, first, 100019, 0x90, 60, 127);  // the first event counts 0 ticks
    record(recorder, second, 100121, 0x93, 64, 90);  // 5006 - 5000 = 6 ticks
    record(recorder, first, 100121, 0x83, 60, 0);    // 0 ticks; channel nibble replaced
    record(recorder, second, 106000, 0x80, 64, 0);   // 5300 - 5006 = 294 ticks
    recorder.finish(first, norms(0.5f).data());

    // Each status's channel nibble is replaced by the instance index (0x93 becomes 0x91, 0x83
    // becomes 0x80). 294 ticks is written as 38, 1.
    EXPECT_EQ(readFile(kCaptureFileName),
              (std::vector<uint8_t>{0, 0, 0x90, 60, 127, 6, 0, 0x91, 64, 90, 0, 0, 0x80, 60, 0, 38, 1, 0x81, 64, 0}));
    const std::vector<uint8_t> log = readFile(kLogFileName);
    const std::string text(log.begin(), log.end());
    // The log shows instance, ticks and the bytes in decimal after the channel is replaced (145 =
    // 0x91).
    EXPECT_NE(text.find("QV(1) Time(6) Event(145/64/90)\n"), std::string::npos);
    EXPECT_NE(text.find("QV(0) Time(0) Event(128/60/0)\n"), std::string::npos);

    Song song;
    std::string error;
    const std::vector<uint8_t> bytes = readFile(kSongFileName);
    ASSERT_TRUE(parseSong(bytes.data(), bytes.size(), song, error)) << error;
    ASSERT_EQ(song.channels[0].size(), 2u);
    ASSERT_EQ(song.channels[1].size(), 2u);
    // The first instance's finish writes the song. Instance 1's quantised deltas 5, 0 and 295 put
    // its second event at 300.
    EXPECT_EQ(song.channels[1][0].tick, 5u);    // 6 -> 5 on the grid
    EXPECT_EQ(song.channels[1][1].tick, 300u);  // 5 + 0 + 295
    EXPECT_FALSE(recorder.recording());
    // Recording has stopped, but the remaining instance must still be finished.
    recorder.finish(second, norms(0.25f).data());
}

// Instances end in the order b, c, a. The settings file must still list them by index (a, b, c),
// matching song channels 0 to 2.
TEST_F(SongRecorderTest, SettingsFollowTheSongChannelsWhateverTheDestructionOrder) {
    SongRecorder recorder(lock, fakeClock);
    const int a = recorder.registerInstance();
    const int b = recorder.registerInstance();
    const int c = recorder.registerInstance();
    record(recorder, b, 0, 0x90, 60, 127);
    recorder.finish(b, norms(0.5f).data());  // first to go: writes the song
    EXPECT_TRUE(fileExists(kSongFileName));
    // Once the song is written, no new instance joins this recording.
    EXPECT_EQ(recorder.registerInstance(), -1);  // too late for this recording
    recorder.finish(c, norms(1.f).data());
    recorder.finish(a, norms(0.25f).data());

    std::vector<InstanceSettings> settings;
    std::string error;
    const std::vector<uint8_t> bytes = readFile(kSettingsFileName);
    ASSERT_EQ(bytes.size(), 3 * kSettingsRecordSize + 1);
    ASSERT_TRUE(parseSettings(bytes.data(), bytes.size(), settings, error)) << error;
    EXPECT_EQ(settings[0].norms[0], 0.25f);
    EXPECT_EQ(settings[1].norms[100], 0.5f);
    EXPECT_EQ(settings[2].norms[248], 1.f);
}

// The recording closes when its only instance finishes. Registering again then starts a new
// recording at index 0 and empties the capture file.
TEST_F(SongRecorderTest, ANewRecordingStartsOnceTheLastOneIsClosed) {
    SongRecorder recorder(lock, fakeClock);
    int first = recorder.registerInstance();
    record(recorder, first, 0, 0x90, 1, 1);
    recorder.finish(first, norms(0.f).data());
    EXPECT_EQ(readFile(kSettingsFileName).size(), kSettingsRecordSize + 1);
    int next = recorder.registerInstance();
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(recorder.recording());
    EXPECT_TRUE(readFile(kCaptureFileName).empty());  // replaced
    recorder.finish(next, norms(0.f).data());
}

// Only sixteen slots exist. Recording or finishing with the -1 a refused instance gets does
// nothing, so the capture stays empty.
TEST_F(SongRecorderTest, RecordsSixteenInstancesAtMost) {
    SongRecorder recorder(lock, fakeClock);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(recorder.registerInstance(), i);
    EXPECT_EQ(recorder.registerInstance(), -1);
    record(recorder, -1, 0, 0x90, 60, 127);  // ignored
    for (int i = 0; i < 16; ++i) recorder.finish(i, norms(0.f).data());
    recorder.finish(-1, norms(0.f).data());
    EXPECT_EQ(readFile(kCaptureFileName).size(), 0u);
    EXPECT_EQ(readFile(kSettingsFileName).size(), 16 * kSettingsRecordSize + 1);
}

// ---- through the plug-in ----

TEST(PluginSongRecording, TwoInstancesRecordIntoOneSong) {
    // Two instances load from one copy. Leaving the block destroys both, and that writes the song
    // and settings.
    ScratchFolder folder;
    WorkingDirectory cwd(folder.path());
    const std::string path = copyPlugin(folder.path());
    {
        auto first = loadPlugin(path);
        auto second = loadPlugin(path);
        ASSERT_TRUE(first && second);
        first->start(44100.0, 256);
        second->start(44100.0, 256);
        second->setParameter(0, 1.f);
        // The controller and pitch-bend messages are not captured. The channel-5 note lands on
        // song channel 0 because the first instance has index 0.
        first->sendEvents({noteOn(5, 60, 127), midiEvent(0xB0, 7, 100), midiEvent(0xE0, 0, 64)});
        second->sendEvents({noteOn(0, 67, 80)});
        first->sendEvents({noteOff(5, 60)});
        second->sendEvents({noteOff(0, 67)});
        renderBlock(*first, 256);
        renderBlock(*second, 256);
    }
    Song song;
    std::string error;
    std::vector<uint8_t> bytes = readFile(folder.file(kSongFileName));
    ASSERT_TRUE(parseSong(bytes.data(), bytes.size(), song, error)) << error;
    // Four notes × 5 bytes = 20.
    EXPECT_EQ(song.captureLength, 20u);  // note ons and offs only
    ASSERT_EQ(song.channels[0].size(), 2u);
    ASSERT_EQ(song.channels[1].size(), 2u);
    EXPECT_EQ(song.channels[0][0].command, 0x90);
    EXPECT_EQ(song.channels[0][0].velocity, 127);
    EXPECT_EQ(song.channels[1][0].note, 67);
    EXPECT_EQ(song.channels[1][0].velocity, 80);
    EXPECT_EQ(song.channels[1][1].command, 0x80);

    std::vector<InstanceSettings> settings;
    bytes = readFile(folder.file(kSettingsFileName));
    ASSERT_TRUE(parseSettings(bytes.data(), bytes.size(), settings, error)) << error;
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[1].norms[0], 1.f);
    // Only the second instance changed parameter 0.
    EXPECT_EQ(settings[0].norms[0], 0.5f);  // default gain 0 dB
}

// Rendering to a file runs faster than real time: the recorded times follow
// the audio rendered, not the wall clock.
TEST(PluginSongRecording, AnOfflineRenderIsTimedByItsAudio) {
    // Each 441-frame block at 44100 Hz is 10 ms. Half a second is therefore 25 ticks and 1.3 s is
    // 65 ticks. The note-off 4410 frames into the block comes 100 ms, or 5 ticks, after its
    // note-on.
    ScratchFolder folder;
    WorkingDirectory cwd(folder.path());
    {
        auto plugin = loadPlugin(copyPlugin(folder.path()));
        ASSERT_TRUE(plugin);
        plugin->setOffline(true);
        plugin->start(44100.0, 441);
        auto renderSeconds = [&](int tenths) {
            for (int block = 0; block < 10 * tenths; ++block) renderBlock(*plugin, 441);
        };
        plugin->sendEvents({noteOn(0, 60)});
        renderSeconds(5);
        plugin->sendEvents({noteOff(0, 60)});
        renderSeconds(13);
        plugin->sendEvents({noteOn(0, 62), noteOff(0, 62, 4410)});  // 100 ms into the block
    }
    EXPECT_EQ(readFile(folder.file(kCaptureFileName)),
              (std::vector<uint8_t>{0, 0, 0x90, 60, 100, 25, 0, 0x80, 60, 0, 65, 0, 0x90, 62, 100, 5, 0, 0x80, 62, 0}));
}

// Root may write anywhere, so the unwritable place is a working directory
// that no longer exists: no file can be created in it by anyone.
TEST(PluginSongRecording, PlaysNormallyWhereNothingCanBeWritten) {
    // The working directory is deleted after being entered. The plug-in must still sound, and the
    // scratch folder must end up holding only the plug-in copy.
    ScratchFolder folder;
    const std::string path = copyPlugin(folder.path());
    const std::string gone = folder.file("gone");
    std::filesystem::create_directory(gone);
    WorkingDirectory cwd(gone);
    std::filesystem::remove(gone);
    {
        auto plugin = loadPlugin(path);
        ASSERT_TRUE(plugin);
        plugin->start(44100.0, 256);
        plugin->sendEvents({noteOn(0, 60)});
        EXPECT_GT(renderPeak(*plugin, 4096), 0.01f);
        plugin->sendEvents({noteOff(0, 60)});
        renderPeak(*plugin, 1024);
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"vst_qv7.so"});
}

}  // namespace
}  // namespace synth_a::test
