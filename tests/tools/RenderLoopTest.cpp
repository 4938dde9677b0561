// The render core of vst-render driven directly: where events land (block and
// deltaFrames), how --split-at-events cuts blocks, how MIDI time becomes
// frames, and how --program and --param reach the plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "EventSchedule.h"
#include "MidiFixtures.h"
#include "PluginSetup.h"
#include "RenderLoop.h"
#include "RenderOptions.h"
#include "TestPlugins.h"

using namespace vstrender;

namespace {

constexpr int kRate = 44100;

// Keeps the audio and where each process call began.
class BlockRecordingSink : public AudioSink {
public:
    bool write(const float* const* channels, int channelCount, int frames, std::string& error) override {
        blockStarts.push_back(position);
        blockLengths.push_back(frames);
        position += frames;
        return audio.write(channels, channelCount, frames, error);
    }
    std::vector<int64_t> blockStarts;
    std::vector<int> blockLengths;
    int64_t position = 0;
    MemorySink audio;
};

struct Note {
    int64_t frame;
    uint8_t key;
};

EventSchedule scheduleOf(const std::vector<Note>& notes, int64_t totalFrames) {
    EventSchedule schedule;
    schedule.sampleRate = kRate;
    schedule.totalFrames = totalFrames;
    for (const Note& n : notes) {
        const uint8_t bytes[3] = {0x90, n.key, 100};
        schedule.events.push_back({n.frame, makeMidiEvent(bytes, 3)});
    }
    return schedule;
}

std::unique_ptr<vst2::HostedPlugin> startRecordingPlugin(int blockSize) {
    int code = 0;
    std::string error;
    auto plugin = loadPlugin(recordingPluginPath(), kRate, blockSize, code, error);
    EXPECT_TRUE(plugin) << error;
    return plugin;
}

struct PlacementCase {
    const char* name;
    int blockSize;
    bool split;
    std::vector<Note> notes;
    int64_t totalFrames;
    std::vector<int64_t> blockStarts;
};

TEST(RenderLoopTest, PlacesEventsInTheirBlockAtTheirFrame) {
    const std::vector<Note> notes = {{0, 60}, {100, 61}, {511, 62}, {512, 63}, {1000, 64}};
    const PlacementCase cases[] = {
        {"fixed blocks", 512, false, notes, 1300, {0, 512, 1024}},
        {"split at events", 512, true, notes, 1300, {0, 100, 511, 512, 1000, 1024}},
        {"split keeps the grid after a cut", 256, true, {{300, 70}}, 900, {0, 256, 300, 512, 768}},
        {"odd block size", 17, false, {{16, 71}, {17, 72}, {40, 73}}, 60, {0, 17, 34, 51}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto plugin = startRecordingPlugin(c.blockSize);
        ASSERT_TRUE(plugin);
        BlockRecordingSink sink;
        RenderLoop loop(*plugin, {c.blockSize, c.split});
        std::string error;
        ASSERT_TRUE(loop.run(scheduleOf(c.notes, c.totalFrames), sink, nullptr, error)) << error;
        EXPECT_EQ(sink.blockStarts, c.blockStarts);
        for (int length : sink.blockLengths) EXPECT_LE(length, c.blockSize);
        const auto& left = sink.audio.audio.at(0);
        const auto& right = sink.audio.audio.at(1);
        ASSERT_EQ(static_cast<int64_t>(left.size()), c.totalFrames);
        // Exactly one impulse per note, at its frame, carrying its key.
        std::vector<int64_t> impulses;
        for (size_t f = 0; f < left.size(); ++f)
            if (left[f] != 0.f) impulses.push_back(static_cast<int64_t>(f));
        ASSERT_EQ(impulses.size(), c.notes.size());
        for (size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_EQ(impulses[i], c.notes[i].frame);
            EXPECT_FLOAT_EQ(right[impulses[i]], c.notes[i].key / 127.f);
            // With split, an event arrives at the start of its process call.
            if (c.split) {
                EXPECT_NE(std::find(c.blockStarts.begin(), c.blockStarts.end(), c.notes[i].frame), c.blockStarts.end());
            }
        }
    }
}

TEST(RenderLoopTest, EventsOnOneFrameAllArrive) {
    auto plugin = startRecordingPlugin(64);
    ASSERT_TRUE(plugin);
    MemorySink sink;
    RenderLoop loop(*plugin, {64, true});
    std::string error;
    ASSERT_TRUE(loop.run(scheduleOf({{70, 60}, {70, 64}, {70, 67}}, 200), sink, nullptr, error));
    EXPECT_FLOAT_EQ(sink.audio[0][70], 3.f);
    EXPECT_FLOAT_EQ(sink.audio[1][70], (60 + 64 + 67) / 127.f);
}

TEST(RenderLoopTest, MidiTimeBecomesFramesThroughTheTempoMap) {
    using namespace fixtures;
    // Note-on at 0.5 s, tempo doubles at 1 s, note-off at 1.25 s.
    Bytes bytes = header(0, 1, 480) +
                  track(Bytes{0x83, 0x60, 0x90, 0x3C, 0x40, 0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x83,
                              0x60, 0x80, 0x3C, 0x40} + kEndOfTrack);
    midi::MidiFile file;
    std::string error;
    ASSERT_TRUE(midi::MidiFile::parse(bytes.data(), bytes.size(), file, error)) << error;
    for (int rate : {44100, 48000, 96000}) {
        SCOPED_TRACE(rate);
        EventSchedule schedule = EventSchedule::fromMidiFile(file, rate, 0.5);
        ASSERT_EQ(schedule.events.size(), 2u);
        EXPECT_EQ(schedule.events[0].frame, rate / 2);
        EXPECT_EQ(schedule.events[1].frame, rate * 5 / 4);
        EXPECT_EQ(schedule.events[1].event.midiData[0], static_cast<char>(0x80));
        // The last event's frame is rendered, then the tail.
        EXPECT_EQ(schedule.totalFrames, rate * 5 / 4 + 1 + rate / 2);
    }
}

TEST(RenderLoopTest, TransportFollowsTheTempoMap) {
    midi::MidiFile file;
    std::string error;
    ASSERT_EQ(midi::MidiFile::load(examplePath("two_channels.mid"), file, error), midi::MidiLoadResult::Ok) << error;
    auto plugin = startRecordingPlugin(512);
    ASSERT_TRUE(plugin);
    EventSchedule schedule = EventSchedule::fromMidiFile(file, kRate, 0.0);
    schedule.totalFrames = kRate;  // the first second only, at 90 bpm
    DiscardingSink sink;
    RenderLoop loop(*plugin, {512, false});
    ASSERT_TRUE(loop.run(schedule, sink, nullptr, error));
    EXPECT_NEAR(plugin->transport().tempo, 90.0, 1e-3);  // a whole number of microseconds per beat
    schedule.totalFrames = 4 * kRate;  // past the change to 140 bpm at 2.67 s
    auto second = startRecordingPlugin(512);
    RenderLoop(*second, {512, false}).run(schedule, sink, nullptr, error);
    EXPECT_NEAR(second->transport().tempo, 140.0, 1e-3);
    EXPECT_DOUBLE_EQ(second->transport().samplePos, 4.0 * kRate);
}

TEST(RenderLoopTest, ParametersAreFoundByIndexOrUniqueName) {
    auto plugin = startRecordingPlugin(512);
    ASSERT_TRUE(plugin);
    struct Case {
        ParameterSetting setting;
        int32_t index;          // -1: an error naming the problem
        const char* message;
    };
    const Case cases[] = {
        {{"Pan", -1, 0.f}, 1, ""},
        {{"", 3, 0.f}, 3, ""},
        {{"Gain", -1, 0.f}, -1, "indices 0, 3"},
        {{"Volume", -1, 0.f}, -1, "no parameter named 'Volume'"},
        {{"", 4, 0.f}, -1, "index 4 is out of range"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(resolveParameter(*plugin, c.setting, error), c.index) << c.setting.name << c.setting.index;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(RenderLoopTest, ProgramAndParametersAreApplied) {
    auto plugin = startRecordingPlugin(512);
    ASSERT_TRUE(plugin);
    RenderOptions options;
    options.program = 2;
    options.parameters = {{"Cutoff", -1, 0.25f}, {"", 3, 0.75f}, {"Pan", -1, 0.5f}};
    std::string error;
    ASSERT_TRUE(applyProgramAndParameters(*plugin, options, error)) << error;
    EXPECT_EQ(plugin->program(), 2);
    EXPECT_FLOAT_EQ(plugin->getParameter(2), 0.25f);
    EXPECT_FLOAT_EQ(plugin->getParameter(3), 0.75f);
    EXPECT_FLOAT_EQ(plugin->getParameter(1), 0.5f);
    options.program = 3;
    EXPECT_FALSE(applyProgramAndParameters(*plugin, options, error));
    EXPECT_NE(error.find("--program 3 is out of range"), std::string::npos) << error;
}

TEST(RenderOptionsTest, ParsesCommandLines) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* error;  // part of the error line when !ok
    };
    const Case cases[] = {
        {{"p.so", "in.mid", "out.wav"}, true, ""},
        {{"p.so", "in.mid", "out.wav", "--rate", "48000", "--block=64", "--tail", "0.5", "--split-at-events",
          "--pcm24", "--program", "3", "--param", "Gain=0.5", "--param", "7=1"},
         true, ""},
        {{"--info", "p.so"}, true, ""},
        {{"--screenshot", "e.png", "p.so"}, true, ""},
        {{"--screenshot", "e.png", "--scale", "1.5", "p.so"}, true, ""},
        {{"--screenshot", "e.png", "--scale", "4", "p.so"}, false, "--scale must be a factor from 1 to 3"},
        {{"p.so", "in.mid", "out.wav", "--scale", "2"}, false, "--scale goes with --screenshot"},
        {{"--bench", "p.so", "in.mid"}, true, ""},
        {{"p.so", "in.mid", "-"}, true, ""},
        {{"--bench", "p.so", "in.mid", "-"}, false, "--bench prints to standard output"},
        {{"p.so", "in.mid"}, false, "expected PLUGIN.so IN.mid OUT.wav"},
        {{"p.so", "in.mid", "out.wav", "extra"}, false, "got 4 file arguments"},
        {{"--info", "p.so", "in.mid"}, false, "--info takes exactly one plug-in file"},
        {{"p.so", "in.mid", "out.wav", "--block", "0"}, false, "--block must be"},
        {{"p.so", "in.mid", "out.wav", "--rate", "44.1k"}, false, "--rate must be"},
        {{"p.so", "in.mid", "out.wav", "--tail", "-1"}, false, "--tail must be"},
        {{"p.so", "in.mid", "out.wav", "--tail", "nan"}, false, "--tail must be"},
        {{"p.so", "in.mid", "out.wav", "--param", "Gain"}, false, "INDEX_OR_NAME=VALUE"},
        {{"p.so", "in.mid", "out.wav", "--param", "Gain=1.5"}, false, "from 0 to 1"},
        {{"p.so", "in.mid", "out.wav", "--program"}, false, "--program needs a value"},
        {{"p.so", "in.mid", "out.wav", "--pcm24=yes"}, false, "--pcm24 takes no value"},
        {{"p.so", "in.mid", "out.wav", "--loud"}, false, "unknown option --loud"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"vst-render"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RenderOptions options;
        std::string error;
        bool ok = parseRenderOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        SCOPED_TRACE(argv.size() > 1 ? std::string(argv[1]) + " ... " + argv.back() : "");
        EXPECT_EQ(ok, c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    RenderOptions options;
    std::string error;
    const char* full[] = {"vst-render", "p.so", "in.mid", "out.wav", "--rate", "48000", "--block=64",
                          "--param", "a=b=0.25", "--param", "7=1", "--tail", "0.5"};
    ASSERT_TRUE(parseRenderOptions(13, full, options, error)) << error;
    EXPECT_EQ(options.sampleRate, 48000);
    EXPECT_EQ(options.blockSize, 64);
    EXPECT_DOUBLE_EQ(options.tailSeconds, 0.5);
    ASSERT_EQ(options.parameters.size(), 2u);
    EXPECT_EQ(options.parameters[0].name, "a=b");
    EXPECT_FLOAT_EQ(options.parameters[0].value, 0.25f);
    EXPECT_EQ(options.parameters[1].index, 7);
    EXPECT_TRUE(options.parameters[1].name.empty());
}

}  // namespace
