// Reader for Standard MIDI Files (format 0 and 1). It turns the file into one
// list of channel messages in playing order, each with its time in seconds from
// the tempo map, so that a host only has to turn seconds into frames.
// Meta events other than tempo and time signature, and system exclusive
// messages, are skipped. Every length and index read from the file is checked:
// a malformed file gives an error message, never a read past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TempoMap.h"

namespace midi {

struct MidiEvent {
    int64_t tick = 0;      // absolute time in the file's ticks
    double seconds = 0.0;  // absolute time through the tempo map
    uint8_t bytes[3] = {};
    uint8_t size = 0;      // 2 for program change and channel pressure, else 3
    uint16_t track = 0;    // index of the track chunk it came from

    uint8_t status() const { return bytes[0]; }
    uint8_t channel() const { return bytes[0] & 0x0F; }
};

enum class MidiLoadResult { Ok, Unreadable, Malformed };

class MidiFile {
public:
    // Reads and parses a file. The error line starts with the path.
    static MidiLoadResult load(const std::string& path, MidiFile& out, std::string& error);
    // Parses a whole file held in memory. On failure returns false and sets
    // error to one line saying what is wrong and where.
    static bool parse(const uint8_t* data, size_t size, MidiFile& out, std::string& error);

    int format() const { return format_; }
    const std::vector<MidiEvent>& events() const { return events_; }
    const TempoMap& tempoMap() const { return tempoMap_; }
    // Time of the last event of any kind (end-of-track included), so that a
    // file whose last note-off is followed by a pause keeps its pause.
    double lengthSeconds() const { return lengthSeconds_; }

private:
    friend class MidiFileParser;
    int format_ = 0;
    int trackCount_ = 0;
    std::vector<MidiEvent> events_;
    TempoMap tempoMap_;
    double lengthSeconds_ = 0.0;
};

}  // namespace midi
