// Reading the song and settings files back (qv7-play, tests). Both come from
// disk and are untrusted: every offset and count is checked against the bytes
// actually there, and the first problem is reported as one line of text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "synth_a/files/SongFormat.h"

namespace synth_a {

struct SongEvent {
    uint32_t tick;     // since the start of the song, 20 ms each
    uint8_t command;   // 0x80 or 0x90 (high nibble only)
    uint8_t note;      // 0-127
    uint8_t velocity;  // 0-127
};

struct Song {
    uint32_t captureLength = 0;
    std::array<std::vector<SongEvent>, kSongChannels> channels;
};

// False with error set when the bytes are not a well-formed song.
bool parseSong(const uint8_t* bytes, std::size_t size, Song& song, std::string& error);

// One recorded instance's settings: 249 norms (byte / 100).
struct InstanceSettings {
    std::array<float, kParameterCount> norms{};
};

bool parseSettings(const uint8_t* bytes, std::size_t size, std::vector<InstanceSettings>& settings,
                   std::string& error);

}  // namespace synth_a
