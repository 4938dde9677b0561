/*
 * Parses song and settings files, checking every offset and count against the bytes present before
 * reading them. parseSong requires the sixteen header offsets to lie within the data block and
 * never decrease. Each channel's section therefore ends where the next begins, and the last one
 * runs to the end of the data. parseSection turns each section into events with absolute ticks.
 * parseSettings walks fixed-size records up to a single end mark, and both parsers stop at the
 * first problem and report it in error.
 */
#include "synth_a/files/SongFile.h"


namespace synth_a {
namespace {

std::string channelError(int channel, const char* what) {
    return "channel " + std::to_string(channel) + ": " + what;
}

// Reads the channel's time list up to and past its end mark; false when the
// list runs past end.
bool readTimes(const uint8_t* data, std::size_t& pos, std::size_t end, std::vector<uint32_t>& deltas) {
    while (pos < end) {
        bool twoBytes = (data[pos] & 1) != 0;
        // A two-byte entry needs its second byte inside the section. Checking this before the
        // end-mark test keeps data[pos + 1] in range.
        if (twoBytes && pos + 1 >= end) return false;
        // 0xFF has its low bit set, so the end mark is read down the two-byte path.
        if (twoBytes && data[pos] == kTimeListEnd && data[pos + 1] == kTimeListEnd) {
            pos += 2;
            return true;
        }
        // Example: the bytes 0x91 0x01 give (0x90 + 256) / 2 = 200 ticks.
        deltas.push_back(twoBytes ? ((data[pos] & 0xFEu) + 256u * data[pos + 1]) / 2u : data[pos] / 2u);
        pos += twoBytes ? 2 : 1;
    }
    return false;
}

bool parseSection(const uint8_t* data, std::size_t begin, std::size_t end, int channel,
                  std::vector<SongEvent>& events, std::string& error) {
    std::size_t pos = begin;
    std::vector<uint32_t> deltas;
    if (!readTimes(data, pos, end, deltas)) {
        error = channelError(channel, "time list has no end mark");
        return false;
    }
    std::size_t count = deltas.size();
    // The commands and the notes need count bytes each. readTimes leaves pos no greater than end,
    // so the subtraction cannot wrap.
    if (end - pos < 2 * count) {
        error = channelError(channel, "commands or notes are cut short");
        return false;
    }
    const uint8_t* commands = data + pos;
    const uint8_t* notes = commands + count;
    const uint8_t* velocities = notes + count;
    std::size_t velocityCount = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (!(notes[i] & kFullVelocityFlag)) ++velocityCount;
    // The section must end exactly after the velocities. This rejects both extra and missing bytes
    // and keeps velocities[v++] inside the section.
    if (end - pos != 2 * count + velocityCount) {
        error = channelError(channel, "velocity list does not match the notes");
        return false;
    }
    uint32_t tick = 0;
    std::size_t v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        tick += deltas[i];
        uint8_t velocity = (notes[i] & kFullVelocityFlag) ? kFullVelocity : (velocities[v++] & 0x7F);
        events.push_back({tick, static_cast<uint8_t>(commands[i] & 0xF0), static_cast<uint8_t>(notes[i] & 0x7F),
                          velocity});
    }
    return true;
}

}  // namespace

bool parseSong(const uint8_t* bytes, std::size_t size, Song& song, std::string& error) {
    // song is reset first, so a failed parse leaves no events behind from an earlier call.
    song = Song{};
    if (size < kSongHeaderSize) {
        error = "song file is too short for its header (" + std::to_string(size) + " bytes)";
        return false;
    }
    song.captureLength = getU32(bytes);
    const uint8_t* data = bytes + kSongHeaderSize;
    std::size_t dataSize = size - kSongHeaderSize;
    std::array<std::size_t, kSongChannels + 1> starts{};
    for (int k = 0; k < kSongChannels; ++k) {
        uint32_t stored = getU32(bytes + 4 + 4 * k);
        // stored < kSongOffsetBias is tested first, so the subtractions that follow cannot wrap.
        if (stored < kSongOffsetBias || stored - kSongOffsetBias > dataSize ||
            (k > 0 && stored - kSongOffsetBias < starts[k - 1])) {
            error = channelError(k, "section offset points outside the song");
            return false;
        }
        starts[k] = stored - kSongOffsetBias;
    }
    starts[kSongChannels] = dataSize;
    std::size_t total = 0;
    for (int k = 0; k < kSongChannels; ++k) {
        if (!parseSection(data, starts[k], starts[k + 1], k, song.channels[k], error)) return false;
        total += song.channels[k].size();
    }
    // Each song event comes from one 5-byte capture event, so a well-formed song holds at most
    // captureLength / 5 events.
    if (total * kCaptureEventSize > song.captureLength) {
        error = "song holds more events than its capture length says";
        return false;
    }
    return true;
}

bool parseSettings(const uint8_t* bytes, std::size_t size, std::vector<InstanceSettings>& settings,
                   std::string& error) {
    settings.clear();
    std::size_t pos = 0;
    while (pos < size) {
        uint8_t mark = bytes[pos];
        if (mark == kSettingsEndMark) {
            if (pos + 1 == size) return true;
            error = "settings file has data after its end mark";
            return false;
        }
        std::string record = "settings record " + std::to_string(settings.size());
        if (mark != kSettingsRecordMark) {
            error = record + " does not start with the record mark";
            return false;
        }
        // The mark byte is in range here, and the whole 250-byte record must still lie ahead.
        if (size - pos < kSettingsRecordSize) {
            error = record + " is cut short";
            return false;
        }
        InstanceSettings s;
        for (int i = 0; i < kParameterCount; ++i) {
            uint8_t value = bytes[pos + 1 + i];
            if (value > 100) {
                error = record + ": parameter " + std::to_string(i) + " is above 100";
                return false;
            }
            s.norms[i] = static_cast<float>(value) / 100.f;
        }
        settings.push_back(s);
        pos += kSettingsRecordSize;
    }
    error = "settings file has no end mark";
    return false;
}

}  // namespace synth_a
