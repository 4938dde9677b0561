/*
 * Stores the 128-entry MIDI controller map as little-endian int32 values after a 24-byte header.
 * Writing builds the header and map image in memory and sends it through a temporary file. Reading
 * checks the magic and the count, then lays the arriving bytes over an image of the current map.
 * The caller's map therefore keeps every byte the file did not supply.
 */
#include "synth_b/instrument/ControlPresetFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace synth_b {

namespace {

constexpr size_t kMagicLength = 19;   // without the terminating zero
constexpr size_t kMagicChecked = 18;  // the reader has always compared only these
constexpr size_t kHeaderLength = 20;  // magic plus one zero byte

using MapImage = std::array<unsigned char, kControlPresetMapBytes>;

// Writes the bytes one at a time, low byte first, so the result does not depend on the host's byte
// order. For example, -1 becomes FF FF FF FF.
void putInt32(unsigned char* out, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t getInt32(const unsigned char* in) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

// Entry i fills bytes 4i to 4i+3, so the 128 entries exactly fill the 512 bytes.
MapImage encode(const ControllerMap& map) {
    MapImage image{};
    for (size_t i = 0; i < map.size(); ++i) putInt32(&image[4 * i], map[i]);
    return image;
}

void decode(const MapImage& image, ControllerMap& map) {
    for (size_t i = 0; i < map.size(); ++i) map[i] = getInt32(&image[4 * i]);
}

bool writeImage(const std::string& path, const ControllerMap& map) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The 24 bytes are the magic in bytes 0 to 18, the zero byte 19 left by the initializer, and
    // the count in bytes 20 to 23.
    unsigned char header[kHeaderLength + 4] = {};
    std::memcpy(header, kControlPresetMagic, kMagicLength);
    putInt32(header + kHeaderLength, kControlPresetMapBytes);
    MapImage image = encode(map);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(image.data()), image.size());
    out.close();
    // Closing flushes the stream, so a failed final write also shows in `fail()`.
    return !out.fail();
}

}  // namespace

bool writeControlPresetFile(const std::string& path, const ControllerMap& map) {
    const std::string temporary = path + ".tmp";
    // The target is replaced only after a complete write. On either failure the temporary file is
    // removed.
    if (!writeImage(temporary, map) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool readControlPresetFile(const std::string& path, ControllerMap& map) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char header[kHeaderLength];
    if (!in.read(header, sizeof header) || std::memcmp(header, kControlPresetMagic, kMagicChecked) != 0)
        return false;
    unsigned char countBytes[4];
    if (!in.read(reinterpret_cast<char*>(countBytes), sizeof countBytes)) return false;
    const int32_t count = getInt32(countBytes);
    // The count is bounded before the read, so the read can never run past the image.
    if (count < 0 || count > kControlPresetMapBytes) return false;

    // Starting from the map's own encoding lets one decode of the whole image serve any count.
    // With a count of 6, entry 0 is replaced, and so are the two low bytes of entry 1, while its
    // two high bytes stay as they were.
    MapImage image = encode(map);
    in.read(reinterpret_cast<char*>(image.data()), count);
    const std::streamsize arrived = in.gcount();
    decode(image, map);  // bytes past `arrived` are the map's own, unchanged
    return arrived == count;
}

}  // namespace synth_b
