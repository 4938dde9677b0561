// Turns the raw capture into the compact song file: every event's ticks moved
// to the quantisation grid on their own (so errors add up along the song, as
// the song player expects), then the events regrouped by channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace synth_a {

// Ticks moved to the nearest multiple of grid; a remainder below grid / 2
// (integer division) moves down, anything else up.
uint32_t quantiseTicks(uint32_t ticks, uint32_t grid);

// Appends the doubled time to out in the one- or two-byte form. Returns false
// (and writes the largest representable time) when it is too large.
bool appendSongTime(std::vector<uint8_t>& out, uint32_t ticks);

// capture: the capture file's bytes (a trailing partial event is ignored).
// Returns the song file's bytes; log receives the export's text log.
std::vector<uint8_t> exportSong(const uint8_t* capture, std::size_t size, uint32_t grid,
                                std::string& log);

}  // namespace synth_a
