// Byte builders for small MIDI file fixtures, so that each test states the
// bytes that matter and nothing else.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes header(int format, int tracks, int division) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6,
            static_cast<uint8_t>(format >> 8), static_cast<uint8_t>(format),
            static_cast<uint8_t>(tracks >> 8), static_cast<uint8_t>(tracks),
            static_cast<uint8_t>(division >> 8), static_cast<uint8_t>(division)};
}

// A track chunk whose length field says how many bytes follow.
inline Bytes trackWithLength(uint32_t length, const Bytes& body) {
    Bytes chunk = {'M', 'T', 'r', 'k', static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                   static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    return chunk + body;
}

inline Bytes track(const Bytes& body) { return trackWithLength(static_cast<uint32_t>(body.size()), body); }

inline const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

// Tempo meta event after a delta time of one byte.
inline Bytes tempo(uint8_t delta, uint32_t microsPerQuarter) {
    return {delta, 0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerQuarter >> 16),
            static_cast<uint8_t>(microsPerQuarter >> 8), static_cast<uint8_t>(microsPerQuarter)};
}

}  // namespace fixtures
