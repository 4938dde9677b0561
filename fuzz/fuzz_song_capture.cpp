// libFuzzer target for the song export: any capture bytes (a trailing partial
// event ignored) give a song file that reads back with every event of every
// channel, in order, with its command, note and velocity.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "synth_a/files/SongExport.h"
#include "synth_a/files/SongFile.h"
#include "synth_a/files/SongFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string log;
    std::vector<uint8_t> bytes = synth_a::exportSong(data, size, synth_a::kSongGrid, log);
    synth_a::Song song;
    std::string error;
    if (!synth_a::parseSong(bytes.data(), bytes.size(), song, error)) std::abort();
    size_t count = size / synth_a::kCaptureEventSize;
    if (song.captureLength != count * synth_a::kCaptureEventSize) std::abort();
    size_t next[synth_a::kSongChannels] = {};
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + synth_a::kCaptureEventSize * i;
        if (e[2] < 0x10) continue;  // no channel section takes it
        size_t k = e[2] & 0x0F;
        if (next[k] >= song.channels[k].size()) std::abort();
        const synth_a::SongEvent& got = song.channels[k][next[k]++];
        if (got.command != (e[2] & 0xF0) || got.note != (e[3] & 0x7F) || got.velocity != (e[4] & 0x7F))
            std::abort();
    }
    for (size_t k = 0; k < synth_a::kSongChannels; ++k)
        if (next[k] != song.channels[k].size()) std::abort();
    return 0;
}
