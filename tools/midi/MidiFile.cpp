/*
 * Turns a Standard MIDI File into a MidiFile: load reads the file within a 64 MB limit and hands
 * the bytes to parse, which runs MidiFileParser over them. The parser checks the header, walks the
 * chunks, and for each track chunk stores channel messages as events and feeds tempo and
 * time-signature meta events into the tempo map. After every track is read, finish merges all
 * events into time order and gives each its time in seconds. Any failure leaves out empty and
 * error holding one message.
 */
#include "MidiFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "InputFile.h"

namespace midi {

namespace {

uint32_t readBigEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    // Example: the bytes 00 00 01 E0 give 480.
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

std::string hexByte(unsigned value) {
    char text[8];
    // Masking keeps the value to two hex digits, so the text always fits the 8-character buffer.
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
    return text;
}

// Data bytes that follow a channel status byte.
int channelDataLength(uint8_t status) {
    // The low nibble is the channel and is ignored; note off and on, key pressure, controller and
    // pitch bend all take two data bytes.
    switch (status & 0xF0) {
        case 0xC0:  // program change
        case 0xD0:  // channel pressure
            return 1;
        default:
            return 2;
    }
}

// Real songs are far smaller; a bigger file is not worth reading.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

}  // namespace

// Walks the chunks of one file. Every read goes through need(), which checks
// that the bytes exist inside the current limit (the file or the track chunk).
class MidiFileParser {
public:
    // The parser neither copies nor owns data; the bytes must outlive it, and out is filled in
    // place.
    MidiFileParser(const uint8_t* data, size_t size, MidiFile& out) : data_(data), size_(size), out_(out) {}

    bool run(std::string& error) {
        if (!readHeader() || !readTracks()) {
            error = error_;
            return false;
        }
        finish();
        return true;
    }

private:
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    // Comparing limit - pos_ after pos_ <= limit avoids both an unsigned underflow and computing
    // pos_ + bytes, which could overflow. Example: pos_ 10, limit 12, bytes 3 gives 2 >= 3, false.
    bool need(size_t bytes, size_t limit) const { return pos_ <= limit && limit - pos_ >= bytes; }

    // Seven bits per byte, most significant first; a set top bit means another byte follows.
    // Example: 0x81 0x00 gives 128.
    bool readVlq(size_t limit, uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (!need(1, limit)) return false;
            uint8_t b = data_[pos_++];
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;  // a fifth byte would exceed the largest value the format allows
    }

    bool readHeader() {
        // At least 14 bytes lets the fixed fields at offsets 4 to 13 be read without need().
        if (size_ < 14 || std::memcmp(data_, "MThd", 4) != 0)
            return fail("not a Standard MIDI File (no MThd header)");
        uint32_t length = readBigEndian(data_ + 4, 4);
        if (length < 6) return fail("MIDI header is too short (" + std::to_string(length) + " bytes)");
        // Safe to subtract because size_ is at least 14; length counts the bytes after the 8-byte
        // chunk prefix.
        if (length > size_ - 8) return fail("MIDI header runs past the end of the file");
        int format = static_cast<int>(readBigEndian(data_ + 8, 2));
        int tracks = static_cast<int>(readBigEndian(data_ + 10, 2));
        uint32_t division = readBigEndian(data_ + 12, 2);
        if (format == 2) return fail("MIDI format 2 (independent sequences) is not supported");
        if (format > 2) return fail("unknown MIDI file format " + std::to_string(format));
        if (tracks == 0) return fail("MIDI file has no tracks");
        if (division & 0x8000) {
            // Example: a division of 0xE728 has upper byte 0xE7, so 256 - 231 = 25 frames per
            // second and 40 ticks per frame.
            int framesPerSecond = 256 - static_cast<int>(division >> 8);  // stored as a negative byte
            int ticksPerFrame = static_cast<int>(division & 0xFF);
            if (framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 &&
                framesPerSecond != 30)
                return fail("MIDI header has an unknown SMPTE frame rate");
            if (ticksPerFrame == 0) return fail("MIDI header has zero ticks per frame");
            // 29 stands for 29.97 frames per second (drop frame).
            out_.tempoMap_.setSmpte(framesPerSecond == 29 ? 29.97 : framesPerSecond, ticksPerFrame);
        } else {
            if (division == 0) return fail("MIDI header has zero ticks per quarter note");
            out_.tempoMap_.setTicksPerQuarter(static_cast<int>(division));
        }
        out_.format_ = format;
        out_.trackCount_ = tracks;
        // Skips any header bytes beyond the six fields read, when length exceeds 6.
        pos_ = 8 + length;
        return true;
    }

    bool readTracks() {
        int found = 0;
        // Only MTrk chunks count towards trackCount_; bytes after the last expected track are
        // never looked at.
        while (found < out_.trackCount_) {
            if (!need(8, size_))
                return fail("file ends before track " + std::to_string(found + 1) + " of " +
                            std::to_string(out_.trackCount_));
            bool isTrack = std::memcmp(data_ + pos_, "MTrk", 4) == 0;
            uint32_t length = readBigEndian(data_ + pos_ + 4, 4);
            pos_ += 8;
            if (!need(length, size_)) {
                if (!isTrack) return fail("a chunk runs past the end of the file");
                return fail("track " + std::to_string(found + 1) + " is truncated: its chunk holds " +
                            std::to_string(length) + " bytes, the file " +
                            std::to_string(size_ - pos_));
            }
            // end bounds every read inside the track, so a track's events can never run into the
            // next chunk.
            size_t end = pos_ + length;
            if (isTrack) {  // other chunk types are skipped, as the format asks
                if (!readTrack(found, end)) return false;
                ++found;
            }
            pos_ = end;
        }
        return true;
    }

    bool trackFail(int track, const std::string& what) {
        // pos_ is the offset from the start of the file, not from the track.
        return fail("track " + std::to_string(track + 1) + ": " + what + " at byte " + std::to_string(pos_));
    }

    bool readTrack(int track, size_t end) {
        int64_t tick = 0;
        // Running status starts unset for each track, so a track cannot borrow the previous
        // track's status.
        uint8_t running = 0;
        while (pos_ < end) {
            uint32_t delta = 0;
            if (!readVlq(end, delta)) return trackFail(track, "truncated or overlong delta time");
            tick += delta;
            if (!need(1, end)) return trackFail(track, "delta time without an event");
            // The status byte is only peeked at; the meta, system exclusive and channel paths each
            // consume it themselves.
            uint8_t status = data_[pos_];
            if (status == 0xFF) {
                bool endOfTrack = false;
                if (!readMeta(track, tick, end, endOfTrack)) return false;
                // Leaving pos_ inside the chunk is fine: readTracks jumps to end afterwards.
                if (endOfTrack) break;  // bytes after the end-of-track event are ignored
                continue;
            }
            // System exclusive and escape messages are skipped by their length and never stored as
            // events.
            if (status == 0xF0 || status == 0xF7) {
                ++pos_;
                uint32_t length = 0;
                if (!readVlq(end, length) || !need(length, end))
                    return trackFail(track, "truncated system exclusive message");
                pos_ += length;
                continue;
            }
            // Status bytes 0xF1 to 0xFE are refused here, after 0xF0, 0xF7 and 0xFF have been
            // handled above.
            if (status > 0xF0) return trackFail(track, "unexpected status byte " + hexByte(status));
            // A new status byte becomes the running status and is consumed; a data byte reuses the
            // running status and is left for readChannelMessage to read.
            if (status & 0x80) {
                running = status;
                ++pos_;
            } else if (!running) {
                return trackFail(track, "data byte " + hexByte(status) + " without a status byte");
            }
            if (!readChannelMessage(track, tick, running, end)) return false;
        }
        // tick already includes the delta before end-of-track, so that event's time counts towards
        // the song's length.
        lastTick_ = std::max(lastTick_, tick);
        return true;
    }

    bool readChannelMessage(int track, int64_t tick, uint8_t status, size_t end) {
        int length = channelDataLength(status);
        if (!need(static_cast<size_t>(length), end)) return trackFail(track, "truncated channel message");
        MidiEvent event;
        event.tick = tick;
        event.track = static_cast<uint16_t>(track);
        event.bytes[0] = status;
        for (int i = 0; i < length; ++i) {
            uint8_t b = data_[pos_];
            // Data bytes must have the top bit clear; a status byte here means the message is cut
            // short.
            if (b & 0x80) return trackFail(track, "status byte " + hexByte(b) + " inside a channel message");
            event.bytes[1 + i] = b;
            ++pos_;
        }
        event.size = static_cast<uint8_t>(1 + length);
        out_.events_.push_back(event);
        return true;
    }

    bool readMeta(int track, int64_t tick, size_t end, bool& endOfTrack) {
        ++pos_;
        uint32_t length = 0;
        // A meta event is 0xFF, a type byte, a length and that many body bytes.
        if (!need(1, end)) return trackFail(track, "truncated meta event");
        uint8_t type = data_[pos_++];
        if (!readVlq(end, length) || !need(length, end)) return trackFail(track, "truncated meta event");
        const uint8_t* body = data_ + pos_;
        // The tempo is the first three body bytes, extra bytes ignored. A time signature's second
        // byte is a power of two: 3 and 2 give 3/4.
        if (type == 0x51 && length >= 3) out_.tempoMap_.addTempo(tick, readBigEndian(body, 3));
        // Denominators are stored as powers of two; larger than 2^16 means nothing musical.
        if (type == 0x58 && length >= 2 && body[1] <= 16) out_.tempoMap_.addTimeSignature(tick, body[0], 1 << body[1]);
        // End-of-track is recognised by type alone, whatever its length; its body is skipped like
        // any other.
        endOfTrack = type == 0x2F;
        pos_ += length;
        return true;
    }

    void finish() {
        // Tracks were read one after another, each in time order: a stable sort
        // by tick merges them and keeps file order (track, then position) for
        // events at the same tick.
        auto& events = out_.events_;
        std::stable_sort(events.begin(), events.end(),
                         [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
        // The tempo map is finished before any tick is converted to seconds.
        out_.tempoMap_.finish();
        for (MidiEvent& e : events) e.seconds = out_.tempoMap_.secondsAt(e.tick);
        // The length is the time of the latest final tick of any track.
        out_.lengthSeconds_ = out_.tempoMap_.secondsAt(lastTick_);
    }

    const uint8_t* data_;
    size_t size_;
    MidiFile& out_;
    // Shared by all reads; the header sets it past the header chunk and readTracks moves it chunk
    // by chunk.
    size_t pos_ = 0;
    int64_t lastTick_ = 0;
    // Holds the message from the first fail(); run copies it to the caller.
    std::string error_;
};

bool MidiFile::parse(const uint8_t* data, size_t size, MidiFile& out, std::string& error) {
    // Cleared first so nothing from an earlier parse mixes with the new events.
    out = MidiFile{};
    MidiFileParser parser(data, size, out);
    if (parser.run(error)) return true;
    // Cleared again so a caller never sees a half-read file.
    out = MidiFile{};
    return false;
}

MidiLoadResult MidiFile::load(const std::string& path, MidiFile& out, std::string& error) {
    std::vector<uint8_t> bytes;
    // A file over the limit is reported as Malformed, not Unreadable; either message is prefixed
    // with the path.
    switch (toolfiles::readInputFile(path, kMaxFileBytes, bytes, error)) {
        case toolfiles::InputResult::Unreadable:
            error = path + ": cannot read MIDI file: " + error;
            return MidiLoadResult::Unreadable;
        case toolfiles::InputResult::TooLarge:
            error = path + ": cannot read MIDI file: " + error;
            return MidiLoadResult::Malformed;
        case toolfiles::InputResult::Ok:
            break;
    }
    if (!parse(bytes.data(), bytes.size(), out, error)) {
        error = path + ": " + error;
        return MidiLoadResult::Malformed;
    }
    return MidiLoadResult::Ok;
}

}  // namespace midi
