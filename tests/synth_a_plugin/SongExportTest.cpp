// The song file made from a capture, and reading it (and the settings file) back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "synth_a/files/SongExport.h"
#include "synth_a/files/SongFile.h"

namespace synth_a::test {
namespace {

// One captured event as the recorder stores it: the ticks since the previous event, then the three
// MIDI bytes.
struct CaptureEvent {
    uint16_t ticks;
    uint8_t status, note, velocity;
};

// Lays events out as five-byte records, ticks low byte first: ticks 150 gives 0x96, 0x00, then
// status, note and velocity.
std::vector<uint8_t> capture(std::initializer_list<CaptureEvent> events) {
    std::vector<uint8_t> bytes;
    for (const CaptureEvent& e : events) {
        bytes.insert(bytes.end(), {static_cast<uint8_t>(e.ticks & 0xFF), static_cast<uint8_t>(e.ticks >> 8),
                                   e.status, e.note, e.velocity});
    }
    return bytes;
}

// The log is discarded; LogsEveryAdjustment checks it separately.
std::vector<uint8_t> exportOf(const std::vector<uint8_t>& bytes) {
    std::string log;
    return exportSong(bytes.data(), bytes.size(), kSongGrid, log);
}

// The header starts with a u32 (25 for five captured events, so the capture's length in bytes),
// then one biased u32 offset per channel from byte 4, counted from the end of the header. A
// channel's section runs to the next channel's offset; the last runs to the end of the file.
std::vector<uint8_t> section(const std::vector<uint8_t>& song, int channel) {
    uint32_t begin = getU32(song.data() + 4 + 4 * channel) - kSongOffsetBias;
    uint32_t end = channel + 1 < kSongChannels ? getU32(song.data() + 8 + 4 * channel) - kSongOffsetBias
                                               : static_cast<uint32_t>(song.size() - kSongHeaderSize);
    return {song.begin() + kSongHeaderSize + begin, song.begin() + kSongHeaderSize + end};
}

// Rounds to the nearest multiple of the grid: 11 goes down to 10, 12 up to 15, and 65534 up to
// 65535, which is itself a multiple of 5.
TEST(SongExport, QuantisesEachEventToTheGrid) {
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0},   {10, 10}, {11, 10}, {12, 15},
                                                   {13, 15}, {14, 15}, {16, 15}, {65534, 65535}};
    for (auto [ticks, expected] : cases) EXPECT_EQ(quantiseTicks(ticks, 5), expected) << ticks;
}

// Under 128 ticks one byte holds ticks times two, so its low bit is 0 (100 gives 0xC8). Larger
// times take two bytes, low first, holding ticks times two plus one: 150 gives 0x012D, and 32766
// gives 0xFFFD.
TEST(SongExport, EncodesTimesInOneOrTwoBytes) {
    const std::pair<uint32_t, std::vector<uint8_t>> cases[] = {
        {0, {0x00}}, {100, {0xC8}}, {127, {0xFE}}, {150, {0x2D, 0x01}}, {32766, {0xFD, 0xFF}}};
    for (const auto& [ticks, bytes] : cases) {
        std::vector<uint8_t> out;
        EXPECT_TRUE(appendSongTime(out, ticks));
        EXPECT_EQ(out, bytes) << ticks;
    }
}

// Quantised deltas are 0, 10, 15, 150 and 5, so events fall at 0, 10, 25, 175 and 180. Channel 0
// holds 0, 10 and 180, and channel 1 holds 25 and 175. Commands lose their channel nibble. A note
// with its top bit set stands for velocity 127 and adds no velocity byte, so channel 0 lists only
// the 0 of its second event. The note 0xC8 keeps its low seven bits, 0x48, and then gets the flag
// back.
TEST(SongExport, WritesOffsetsTimesCommandsNotesAndVelocities) {
    const std::vector<uint8_t> bytes = capture({{0, 0x90, 60, 127},    // channel 0
                                                {11, 0x80, 60, 0},     // 11 -> 10
                                                {12, 0x91, 64, 100},   // 12 -> 15, channel 1
                                                {150, 0x81, 64, 64},   // 150 stays
                                                {3, 0x90, 0xC8, 127}});  // note keeps 7 bits
    const std::vector<uint8_t> song = exportOf(bytes);
    ASSERT_GE(song.size(), kSongHeaderSize);
    EXPECT_EQ(getU32(song.data()), 25u);

    // Channel 0: times 0, 10, 25 + 150 + 5 - 10 = 170 ticks later -> doubled 0, 20, 340.
    EXPECT_EQ(section(song, 0), (std::vector<uint8_t>{0x00, 0x14, 0x55, 0x01, 0xFF, 0xFF,  // times
                                                      0x90, 0x80, 0x90,                    // commands
                                                      0xBC, 0x3C, 0xC8,                    // notes
                                                      0x00}));                             // velocities
    // Channel 1: 25 ticks from the start, then 150 -> doubled 50, 300.
    EXPECT_EQ(section(song, 1),
              (std::vector<uint8_t>{0x32, 0x2D, 0x01, 0xFF, 0xFF, 0x90, 0x80, 0x40, 0x40, 100, 64}));
    // Every section ends its time list with the 0xFF 0xFF mark, so a channel with no events holds
    // only that mark.
    for (int k = 2; k < kSongChannels; ++k) EXPECT_EQ(section(song, k), (std::vector<uint8_t>{0xFF, 0xFF}));
    // Channel 0's offset equals the bias, so its section starts right after the header.
    EXPECT_EQ(getU32(song.data() + 4), kSongOffsetBias);
}

// The capture is 2 × 5 = 10 bytes. The aligned time 10 is kept, and 12 is moved to 15 with the
// status's channel nibble (3) logged.
TEST(SongExport, LogsEveryAdjustment) {
    const std::vector<uint8_t> bytes = capture({{10, 0x90, 60, 127}, {12, 0x93, 61, 1}});
    std::string log;
    exportSong(bytes.data(), bytes.size(), kSongGrid, log);
    EXPECT_NE(log.find("len: 10"), std::string::npos);
    EXPECT_NE(log.find("Leave it: 10 channel 0\n"), std::string::npos);
    EXPECT_NE(log.find("Time not aligned: 12 - Corrected to: 15  channel 3\n"), std::string::npos);
    EXPECT_NE(log.find("resorting by channel order...\n"), std::string::npos);
}

// All events use channel 2. The 40000-tick gap is cut to 32766, the largest time two bytes hold,
// and every velocity comes back, whether it was flagged 127 or written out.
TEST(SongExport, ReadsBackWhatItWrote) {
    std::vector<uint8_t> bytes = capture({{0, 0x92, 60, 127}, {40, 0x82, 60, 0}, {20000, 0x92, 62, 3},
                                          {40000, 0x92, 64, 127}, {7, 0x82, 62, 0}});
    bytes.push_back(0x12);  // a trailing partial event is ignored
    const std::vector<uint8_t> song = exportOf(bytes);
    Song parsed;
    std::string error;
    ASSERT_TRUE(parseSong(song.data(), song.size(), parsed, error)) << error;
    const std::vector<SongEvent>& events = parsed.channels[2];
    ASSERT_EQ(events.size(), 5u);
    const uint32_t ticks[] = {0, 40, 20040, 20040 + 32766, 20040 + 32766 + 10};  // the long gap is capped
    const uint8_t velocities[] = {127, 0, 3, 127, 0};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].tick, ticks[i]) << i;
        EXPECT_EQ(events[i].velocity, velocities[i]) << i;
    }
    EXPECT_EQ(events[2].command, 0x90);
    EXPECT_EQ(events[2].note, 62);
}

// A two-event export is corrupted one way at a time. Each copy must be refused with a non-empty
// error.
TEST(SongFile, RejectsMalformedSongs) {
    const std::vector<uint8_t> good = exportOf(capture({{0, 0x90, 60, 127}, {10, 0x80, 60, 5}}));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header cut", {good.begin(), good.begin() + 40}});
    cases.push_back({"data cut", {good.begin(), good.end() - 1}});
    std::vector<uint8_t> offset = good;
    putU32(offset.data() + 8, 5000);
    cases.push_back({"offset past the end", offset});
    std::vector<uint8_t> below = good;
    putU32(below.data() + 4, 3);
    cases.push_back({"offset below the bias", below});
    std::vector<uint8_t> noMark = good;
    // In this song channel 0's times are 0x00, 0x14, then the end mark, so byte 2 of the data is
    // the mark's first byte.
    noMark[kSongHeaderSize + 2] = 0x10;  // overwrites channel 0's end mark
    cases.push_back({"time list without end", noMark});
    std::vector<uint8_t> count = good;
    // The good song captured 10 bytes; claiming 5 leaves fewer than the song's events need.
    putU32(count.data(), 5);
    cases.push_back({"more events than captured", count});
    for (const Case& c : cases) {
        Song song;
        std::string error;
        EXPECT_FALSE(parseSong(c.bytes.data(), c.bytes.size(), song, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Each record is a 1 followed by kParameterCount whole-percent bytes, and a 0 ends the list.
// Record 1, parameter 0, holds (0 + 1) % 101 = 1, which reads as 0.01. Record 0, parameter 100,
// holds 100, which reads as 1.
TEST(SettingsFile, ReadsRecordsUpToTheEndMark) {
    std::vector<uint8_t> bytes;
    for (int r = 0; r < 2; ++r) {
        bytes.push_back(1);
        for (int i = 0; i < kParameterCount; ++i) bytes.push_back(static_cast<uint8_t>((i + r) % 101));
    }
    bytes.push_back(0);
    std::vector<InstanceSettings> settings;
    std::string error;
    ASSERT_TRUE(parseSettings(bytes.data(), bytes.size(), settings, error)) << error;
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[1].norms[0], 0.01f);
    EXPECT_EQ(settings[0].norms[100], 1.f);

    const std::vector<uint8_t> bad[] = {
        {}, {1, 2, 3}, {2, 0}, {0, 0}, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)};
    for (const auto& b : bad) EXPECT_FALSE(parseSettings(b.data(), b.size(), settings, error)) << b.size();
    std::vector<uint8_t> tooLarge = bytes;
    // Byte 5 is record 0's fifth parameter; 101 is above the 0 to 100 range.
    tooLarge[5] = 101;
    EXPECT_FALSE(parseSettings(tooLarge.data(), tooLarge.size(), settings, error));
}

// Multiplies by 100 and truncates (0.999 gives 99), clamps to 0..100, and maps NaN to 0.
TEST(SettingsFile, StoresNormsAsWholePercent) {
    const std::pair<float, uint8_t> cases[] = {{0.f, 0},  {1.f, 100},   {0.5f, 50},   {0.999f, 99},
                                               {1.7f, 100}, {-0.3f, 0}, {NAN, 0}, {0.25f, 25}};
    for (auto [norm, byte] : cases) EXPECT_EQ(settingsByte(norm), byte) << norm;
}

}  // namespace
}  // namespace synth_a::test
