// The MIDI file reader over small byte fixtures: what it makes of valid files
// (timing through the tempo map, running status, merging of tracks) and the
// clear error it gives for malformed ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MidiFile.h"
#include "MidiFixtures.h"

using namespace fixtures;

namespace {

// One event as the reader should report it: its absolute tick, its time in seconds through the
// tempo map, the complete message bytes with the status byte restored even when the file used
// running status, and the index of the track it came from, counted from 0.
struct ExpectedEvent {
    int64_t tick;
    double seconds;
    std::vector<uint8_t> bytes;
    int track;
};

// The expected events are listed in the reader's merged order. The length is compared with
// lengthSeconds(), which in the format 1 case is the second track's end at 10 + 10 + 32 = 52
// ticks, later than any note.
struct ValidCase {
    const char* name;
    Bytes file;
    std::vector<ExpectedEvent> events;
    double lengthSeconds;
};

std::vector<ValidCase> validCases() {
    // At 500000 microseconds per quarter, a quarter lasts 0.5 s, so one tick is 0.5 / 96 s; 16
    // ticks, for example, come to about 0.0833 s.
    const double tick96 = 0.5 / 96;  // 120 beats per minute at 96 ticks per quarter
    // Delta times are variable-length, seven bits per byte: 0x83 0x60 is 3 x 128 + 96 = 480 ticks,
    // and 0x83 0x74 is 3 x 128 + 116 = 500. In the SMPTE case the division's high byte 0xE7 read
    // as signed is -25 frames and its low byte 0x28 is 40 ticks, so 500 ticks are 0.5 s.
    return {
        {"running status for notes and for two-byte messages",
         header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x10, 0x3E, 0x40, 0x10, 0x80, 0x3C, 0x00,
                                        0x00, 0x3E, 0x00, 0x00, 0xC0, 0x05, 0x05, 0x07} + kEndOfTrack),
         {{0, 0.0, {0x90, 0x3C, 0x40}, 0},
          {16, 16 * tick96, {0x90, 0x3E, 0x40}, 0},
          {32, 32 * tick96, {0x80, 0x3C, 0x00}, 0},
          {32, 32 * tick96, {0x80, 0x3E, 0x00}, 0},
          {32, 32 * tick96, {0xC0, 0x05}, 0},
          {37, 37 * tick96, {0xC0, 0x07}, 0}},
         37 * tick96},
        {"tempo change in the middle of the file",
         // 120 bpm for two quarters, then 240 bpm: the note-off one quarter later is at 1.25 s.
         header(0, 1, 480) + track(tempo(0, 500000) + Bytes{0x83, 0x60, 0x90, 0x3C, 0x40} + tempo(0x00, 500000) +
                                   Bytes{0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x83, 0x60, 0x80,
                                         0x3C, 0x40} + kEndOfTrack),
         {{480, 0.5, {0x90, 0x3C, 0x40}, 0}, {1440, 1.25, {0x80, 0x3C, 0x40}, 0}},
         1.25},
        {"format 1 tracks merged in time order, earlier track first at equal ticks",
         header(1, 2, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x14, 0x90, 0x3D, 0x40} + kEndOfTrack) +
             track(Bytes{0x0A, 0x91, 0x40, 0x40, 0x0A, 0x91, 0x41, 0x40, 0x20, 0xFF, 0x2F, 0x00}),
         {{0, 0.0, {0x90, 0x3C, 0x40}, 0},
          {10, 10 * tick96, {0x91, 0x40, 0x40}, 1},
          {20, 20 * tick96, {0x90, 0x3D, 0x40}, 0},
          {20, 20 * tick96, {0x91, 0x41, 0x40}, 1}},
         52 * tick96},
        {"tempo in a later track applies to all tracks",
         header(1, 2, 96) + track(Bytes{0x60, 0x90, 0x3C, 0x40} + kEndOfTrack) +
             track(tempo(0, 1000000) + kEndOfTrack),
         {{96, 1.0, {0x90, 0x3C, 0x40}, 0}},
         1.0},
        {"system exclusive, text and unknown meta events are skipped",
         header(0, 1, 96) + track(Bytes{0x00, 0xF0, 0x03, 0x7E, 0x01, 0xF7, 0x00, 0xFF, 0x01, 0x02, 'h', 'i',
                                        0x00, 0xF7, 0x01, 0xF8, 0x00, 0xFF, 0x7F, 0x00, 0x08, 0xE0, 0x00, 0x40,
                                        0x00, 0xB0, 0x01, 0x7F} + kEndOfTrack),
         {{8, 8 * tick96, {0xE0, 0x00, 0x40}, 0}, {8, 8 * tick96, {0xB0, 0x01, 0x7F}, 0}},
         8 * tick96},
        {"SMPTE time: 25 frames of 40 ticks make 1000 ticks a second, tempo ignored",
         header(0, 1, 0xE728) + track(tempo(0, 250000) + Bytes{0x83, 0x74, 0xA0, 0x3C, 0x10} + kEndOfTrack),
         {{500, 0.5, {0xA0, 0x3C, 0x10}, 0}},
         0.5},
        {"unknown chunks are skipped, bytes after end of track ignored",
         header(0, 1, 96) + Bytes{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xAA, 0xBB} +
             track(Bytes{0x00, 0xD0, 0x20} + kEndOfTrack + Bytes{0x99, 0x99}),
         {{0, 0.0, {0xD0, 0x20}, 0}},
         0.0},
        {"a track without end-of-track ends with its chunk",
         header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40}),
         {{0, 0.0, {0x90, 0x3C, 0x40}, 0}, {96, 0.5, {0x80, 0x3C, 0x40}, 0}},
         0.5},
    };
}

// Each fixture is parsed from memory. The event count is asserted first, so indexing the expected
// events by the reader's count stays in range.
TEST(MidiFileTest, ReadsValidFiles) {
    for (const ValidCase& c : validCases()) {
        SCOPED_TRACE(c.name);
        midi::MidiFile file;
        std::string error;
        // parse reports success as a bool and fills the error string on failure, which is streamed
        // here so a failing fixture shows why.
        ASSERT_TRUE(midi::MidiFile::parse(c.file.data(), c.file.size(), file, error)) << error;
        ASSERT_EQ(file.events().size(), c.events.size());
        for (size_t i = 0; i < c.events.size(); ++i) {
            const midi::MidiEvent& got = file.events()[i];
            const ExpectedEvent& want = c.events[i];
            SCOPED_TRACE("event " + std::to_string(i));
            EXPECT_EQ(got.tick, want.tick);
            EXPECT_NEAR(got.seconds, want.seconds, 1e-9);
            EXPECT_EQ(got.track, want.track);
            // The sizes must match before the byte loop, which walks the expected bytes and
            // indexes the reader's bytes with the same positions.
            ASSERT_EQ(got.size, want.bytes.size());
            for (size_t b = 0; b < want.bytes.size(); ++b) EXPECT_EQ(got.bytes[b], want.bytes[b]);
        }
        // Time is compared within 1e-9 s because seconds come from floating arithmetic over tick
        // counts.
        EXPECT_NEAR(file.lengthSeconds(), c.lengthSeconds, 1e-9);
    }
}

// Delta 0x87 0x40 is 7 x 128 + 64 = 960 ticks, two quarters at 120 bpm, so 1 s. The time signature
// meta event stores the denominator as a power of two (2 gives 4). The tempo is given twice at
// that tick, and the queries expect 60 bpm either way.
TEST(MidiFileTest, TempoMapAnswersTempoAndTimeSignatureAtATime) {
    // 120 bpm, then 4/4 -> 3/4 and 60 bpm at tick 960 (1 s).
    Bytes file = header(0, 1, 480) +
                 track(tempo(0, 500000) + Bytes{0x87, 0x40, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08} +
                       tempo(0, 1000000) + tempo(0, 1000000) + kEndOfTrack);
    midi::MidiFile midiFile;
    std::string error;
    ASSERT_TRUE(midi::MidiFile::parse(file.data(), file.size(), midiFile, error)) << error;
    const midi::TempoMap& map = midiFile.tempoMap();
    EXPECT_DOUBLE_EQ(map.tempoAt(0.0), 120.0);
    // The change takes effect exactly at 1.0 s, so a moment earlier still answers 120.
    EXPECT_DOUBLE_EQ(map.tempoAt(0.999), 120.0);
    EXPECT_DOUBLE_EQ(map.tempoAt(1.0), 60.0);
    EXPECT_EQ(map.timeSignatureAt(0.5).numerator, 4);
    EXPECT_EQ(map.timeSignatureAt(1.5).numerator, 3);
    EXPECT_EQ(map.timeSignatureAt(1.5).denominator, 4);
    // Tick 1440 is 960 ticks to 1 s plus 480 ticks, one quarter at 60 bpm lasting 1 s, giving 2.0.
    EXPECT_DOUBLE_EQ(map.secondsAt(960 + 480), 2.0);
}

// The message need only appear somewhere in the error text, so the wording around it may change.
struct MalformedCase {
    const char* name;
    Bytes file;
    const char* message;  // part of the error line
};

// Each fixture is cut or shaped to reach one specific check in the reader, from the header down to
// single events.
TEST(MidiFileTest, RejectsMalformedFilesWithAClearError) {
    const MalformedCase cases[] = {
        {"empty file", {}, "not a Standard MIDI File"},
        {"another format", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, "not a Standard MIDI File"},
        {"short header", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 4, 0, 0, 0, 1, 0, 96}, "header is too short"},
        {"header length past the end", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 9, 0, 0, 0, 1, 0, 96}, "past the end"},
        {"format 2", header(2, 1, 96) + track(kEndOfTrack), "format 2"},
        {"format 7", header(7, 1, 96) + track(kEndOfTrack), "unknown MIDI file format 7"},
        {"no tracks", header(1, 0, 96), "no tracks"},
        {"zero division", header(0, 1, 0) + track(kEndOfTrack), "zero ticks per quarter"},
        {"bad SMPTE rate", header(0, 1, 0xE928) + track(kEndOfTrack), "SMPTE"},
        {"track chunk longer than the file", header(0, 1, 96) + trackWithLength(100, Bytes{0x00, 0x90, 0x3C}),
         "track 1 is truncated"},
        {"fewer tracks than the header says", header(1, 2, 96) + track(kEndOfTrack), "before track 2 of 2"},
        {"unknown chunk past the end", header(0, 1, 96) + Bytes{'X', 'Y', 'Z', 'W', 0, 0, 1, 0, 1}, "chunk runs past"},
        {"note cut off by the end of its track", header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C}),
         "track 1: truncated channel message"},
        {"delta time cut off", header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x81}), "delta time"},
        {"delta time of five bytes", header(0, 1, 96) + track(Bytes{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x40}),
         "overlong delta time"},
        {"delta time without an event", header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x40, 0x10}),
         "delta time without an event"},
        {"data byte before any status", header(0, 1, 96) + track(Bytes{0x00, 0x3C, 0x40} + kEndOfTrack),
         "without a status byte"},
        {"status byte inside a message", header(0, 1, 96) + track(Bytes{0x00, 0x90, 0x3C, 0x90} + kEndOfTrack),
         "inside a channel message"},
        {"system common byte in a track", header(0, 1, 96) + track(Bytes{0x00, 0xF2, 0x00, 0x00} + kEndOfTrack),
         "unexpected status byte 0xF2"},
        {"meta event longer than its track", header(0, 1, 96) + track(Bytes{0x00, 0xFF, 0x01, 0x10, 'a'}),
         "truncated meta event"},
        {"system exclusive longer than its track", header(0, 1, 96) + track(Bytes{0x00, 0xF0, 0x05, 0x01}),
         "truncated system exclusive"},
        {"second track truncated", header(1, 2, 96) + track(kEndOfTrack) + trackWithLength(8, kEndOfTrack),
         "track 2 is truncated"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        midi::MidiFile file;
        std::string error;
        // A rejected file must return false.
        EXPECT_FALSE(midi::MidiFile::parse(c.file.data(), c.file.size(), file, error));
        // The error must also name its cause.
        EXPECT_NE(error.find(c.message), std::string::npos) << "error: " << error;
        // The error must be a single line, with no newline.
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // A rejected file must also leave the output with no events.
        EXPECT_TRUE(file.events().empty());
    }
}

// load separates files that cannot be read (missing, or a directory) from files that are read but
// fail to parse. Only the latter get the path followed by ": " in front of the parse error.
TEST(MidiFileTest, LoadTellsUnreadableFromMalformed) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps concurrent test runs from sharing files.
    fs::path dir = fs::temp_directory_path() / ("midi-file-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path bad = dir / "bad.mid";
    // The text starts with the header tag but is not a valid header, so reading succeeds and
    // parsing fails.
    std::ofstream(bad) << "MThd but not really";
    midi::MidiFile file;
    std::string error;
    EXPECT_EQ(midi::MidiFile::load((dir / "missing.mid").string(), file, error), midi::MidiLoadResult::Unreadable);
    EXPECT_NE(error.find("missing.mid"), std::string::npos);
    // A directory exists but cannot be read as a file, which must still count as unreadable rather
    // than malformed.
    EXPECT_EQ(midi::MidiFile::load(dir.string(), file, error), midi::MidiLoadResult::Unreadable);
    EXPECT_EQ(midi::MidiFile::load(bad.string(), file, error), midi::MidiLoadResult::Malformed);
    // rfind with position 0 only matches at the start, so this checks that the error begins with
    // the path and ": ".
    EXPECT_EQ(error.rfind(bad.string() + ": ", 0), 0u) << error;
    fs::remove_all(dir);
}

// The example files are found through SOURCE_DIR. The bounds are loose: each example must yield
// more than 10 events and last longer than 2 s.
TEST(MidiFileTest, ReadsTheExamples) {
    const char* source = std::getenv("SOURCE_DIR");
    // The directory is asserted first, so a missing variable stops the test before a null pointer
    // is used to build a path.
    ASSERT_NE(source, nullptr);
    for (const char* name : {"chords.mid", "melody.mid", "two_channels.mid"}) {
        SCOPED_TRACE(name);
        midi::MidiFile file;
        std::string error;
        ASSERT_EQ(midi::MidiFile::load(std::string(source) + "/examples/" + name, file, error),
                  midi::MidiLoadResult::Ok)
            << error;
        EXPECT_GT(file.events().size(), 10u);
        EXPECT_GT(file.lengthSeconds(), 2.0);
    }
}

}  // namespace
