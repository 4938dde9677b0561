/*
 * Converts the recorder's capture into the bytes of a song file. exportSong decodes and quantises
 * each whole 5-byte event. It then builds one section per channel by scanning every event, and
 * stores each section's start in the header with the offset bias added. Quantisation acts on each
 * event's own delta rather than on absolute time. Each step also writes text to the caller's log.
 */
#include "synth_a/files/SongExport.h"

#include <array>
#include <cstdio>

#include "synth_a/files/SongFormat.h"

namespace synth_a {
namespace {

struct CaptureEvent {
    uint32_t ticks;  // after quantising
    uint8_t status;
    uint8_t note;
    uint8_t velocity;
};

template <typename... Args>
void logf(std::string& log, const char* format, Args... args) {
    char line[128];
    int n = std::snprintf(line, sizeof line, format, args...);
    if (n <= 0) return;
    std::size_t length = static_cast<std::size_t>(n);
    // snprintf returns the untruncated length, so a longer line is cut to the 127 characters the
    // buffer holds.
    log.append(line, length < sizeof line ? length : sizeof line - 1);
}

std::vector<CaptureEvent> quantiseCapture(const uint8_t* capture, std::size_t count, uint32_t grid,
                                          std::string& log) {
    log += "quantize song...";
    std::vector<CaptureEvent> events(count);
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* e = capture + kCaptureEventSize * i;
        uint32_t ticks = static_cast<uint32_t>(e[0]) | (static_cast<uint32_t>(e[1]) << 8);
        int channel = e[2] & 0x0F;
        uint32_t adjusted = quantiseTicks(ticks, grid);
        if (adjusted != ticks) {
            logf(log, "Time not aligned: %i - ", static_cast<int>(ticks));
            logf(log, "Corrected to: %i  channel %i\n", static_cast<int>(adjusted), channel);
        } else {
            logf(log, "Leave it: %i channel %i\n", static_cast<int>(ticks), channel);
        }
        events[i] = {adjusted, e[2], e[3], e[4]};
    }
    return events;
}

void appendChannelSection(std::vector<uint8_t>& data, const std::vector<CaptureEvent>& events,
                          int channel, std::string& log) {
    std::vector<const CaptureEvent*> mine;
    uint32_t elapsed = 0, lastOwn = 0;
    for (const CaptureEvent& e : events) {
        // elapsed adds up the quantised deltas of every event, whatever its channel, so elapsed -
        // lastOwn is the gap since this channel's previous event. The first gap counts from the
        // start of the song.
        elapsed += e.ticks;
        // A status below 0x10 has no command nibble and is skipped. The low nibble holds the
        // instance index that the recorder put there.
        if (e.status < 0x10 || (e.status & 0x0F) != channel) continue;
        if (!appendSongTime(data, elapsed - lastOwn)) {
            // Only the log records the overflow; the clamped time is still written and the export
            // goes on.
            logf(log, "%d\n", static_cast<int>(2 * (elapsed - lastOwn)));
            log += "error data needs to be less than dword";
        }
        lastOwn = elapsed;
        mine.push_back(&e);
    }
    data.push_back(kTimeListEnd);
    data.push_back(kTimeListEnd);
    // The end mark is followed by three lists in event order: command nibbles, notes carrying the
    // full-velocity flag, and then only the velocities below 127.
    for (const CaptureEvent* e : mine) data.push_back(e->status & 0xF0);
    for (const CaptureEvent* e : mine) {
        bool full = (e->velocity & 0x7F) == kFullVelocity;
        data.push_back(static_cast<uint8_t>((e->note & 0x7F) | (full ? kFullVelocityFlag : 0)));
    }
    for (const CaptureEvent* e : mine)
        if ((e->velocity & 0x7F) != kFullVelocity) data.push_back(e->velocity & 0x7F);
}

}  // namespace

uint32_t quantiseTicks(uint32_t ticks, uint32_t grid) {
    if (grid == 0) return ticks;
    uint32_t remainder = ticks % grid;
    if (remainder == 0) return ticks;
    // Example with grid 5: grid / 2 is 2, so 6 ticks (remainder 1) move down to 5, while 7 ticks
    // (remainder 2) move up to 10.
    return remainder < grid / 2 ? ticks - remainder : ticks + (grid - remainder);
}

bool appendSongTime(std::vector<uint8_t>& out, uint32_t ticks) {
    // Doubling in 64 bits cannot overflow. A doubled time is even, so in the one-byte form the low
    // bit is 0, and a set low bit marks the two-byte form. Example: 200 ticks give 400 (0x190),
    // which is written as 0x91 and then 0x01.
    uint64_t doubled = 2ull * ticks;
    bool fits = doubled <= kLargestDoubledTime;
    uint32_t v = fits ? static_cast<uint32_t>(doubled) : kLargestDoubledTime;
    if (v < 256) {
        out.push_back(static_cast<uint8_t>(v));
    } else {
        out.push_back(static_cast<uint8_t>((v & 0xFF) | 1));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    return fits;
}

std::vector<uint8_t> exportSong(const uint8_t* capture, std::size_t size, uint32_t grid,
                                std::string& log) {
    std::size_t count = size / kCaptureEventSize;
    // length covers only whole events, so a trailing partial event reaches neither the sections
    // nor the header.
    uint32_t length = static_cast<uint32_t>(count * kCaptureEventSize);
    logf(log, "len: %d", static_cast<int>(length));
    std::vector<CaptureEvent> events = quantiseCapture(capture, count, grid, log);

    log += "resorting by channel order...\n";
    std::array<uint32_t, kSongChannels> offsets{};
    std::vector<uint8_t> data;
    for (int k = 0; k < kSongChannels; ++k) {
        offsets[k] = static_cast<uint32_t>(data.size());
        appendChannelSection(data, events, k, log);
    }

    log += "writing...";
    std::vector<uint8_t> song(kSongHeaderSize);
    putU32(song.data(), length);
    for (int k = 0; k < kSongChannels; ++k) putU32(song.data() + 4 + 4 * k, offsets[k] + kSongOffsetBias);
    song.insert(song.end(), data.begin(), data.end());
    return song;
}

}  // namespace synth_a
