// The song recorder's files, as the recorder writes them and qv7-play reads them.
//
// Capture "output.qv7m.tmp": 5-byte events, ticks since the previous event of
// any instance (uint16 LE, 1 tick = 20 ms), status with the instance index in
// its low nibble, note, velocity.
//
// Song "output.qv7m": uint32 capture length, sixteen uint32 section offsets
// (each the offset within the data block plus 82), then the data block: per
// channel the time list (doubled ticks since the channel's previous event; one
// byte when below 256, else (v & 0xFF) | 1 and v >> 8; closed by 0xFF 0xFF),
// one command byte per event, one note byte per event (bit 7 set for velocity
// 127) and one velocity byte per event whose velocity is below 127.
//
// Settings "programs.qv7": per recorded instance a byte 1 and 249 bytes
// (norm limited to 0..1, times 100, truncated), closed by a byte 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr const char* kCaptureFileName = "output.qv7m.tmp";
constexpr const char* kLogFileName = "output.qv7m.log";
constexpr const char* kSongFileName = "output.qv7m";
constexpr const char* kSettingsFileName = "programs.qv7";

constexpr std::size_t kCaptureEventSize = 5;
constexpr uint32_t kMillisecondsPerTick = 20;
constexpr int kSongChannels = 16;
constexpr uint32_t kSongOffsetBias = 82;
constexpr std::size_t kSongHeaderSize = 4 + 4 * kSongChannels;  // 68
constexpr int kSongGrid = 5;  // quantisation grid of the export, in ticks
constexpr uint8_t kTimeListEnd = 0xFF;
// The largest doubled time the two-byte form holds without reading as the
// 0xFF 0xFF end mark (32766 ticks, about 11 minutes).
constexpr uint32_t kLargestDoubledTime = 0xFFFC;
constexpr uint8_t kFullVelocity = 127;
constexpr uint8_t kFullVelocityFlag = 0x80;

constexpr std::size_t kSettingsRecordSize = 1 + kParameterCount;  // 250
constexpr uint8_t kSettingsRecordMark = 1;
constexpr uint8_t kSettingsEndMark = 0;

// The settings byte of one norm: 0..100 (NaN, which has no integer value, gives 0).
inline uint8_t settingsByte(float norm) {
    if (!(norm > 0.f)) return 0;
    if (norm > 1.f) norm = 1.f;
    return static_cast<uint8_t>(static_cast<int>(norm * 100.f) & 0xFF);
}

inline void putU32(uint8_t* out, uint32_t value) {
    for (int b = 0; b < 4; ++b) out[b] = static_cast<uint8_t>(value >> (8 * b));
}
inline uint32_t getU32(const uint8_t* in) {
    uint32_t value = 0;
    for (int b = 0; b < 4; ++b) value |= static_cast<uint32_t>(in[b]) << (8 * b);
    return value;
}

}  // namespace synth_a
