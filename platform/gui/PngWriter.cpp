/*
 * Turns a buffer of 32-bit pixels into the bytes of an uncompressed PNG file. encodePng writes the
 * signature and then three chunks through putChunk, which puts the length in front and a CRC
 * behind. The IDAT payload comes from scanlines, which cuts each pixel down to R, G, B behind a
 * filter byte. storedZlib then wraps it in stored deflate blocks with an Adler-32 trailer.
 * writePng encodes and then writes the bytes to a file.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The largest payload a stored deflate block can carry, because its length field is 16 bits.
constexpr size_t kMaxStoredBlock = 65535;

// A byte-indexed lookup table for the CRC that ends each PNG chunk. The static local is built
// once, on the first call, and C++ makes that initialisation thread-safe.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) c = crcTable()[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Keeps two running sums modulo 65521: a, the sum of the bytes plus one, and b, the sum of the
// successive a values. For the single byte 0x01, a = 2 and b = 2, which gives 0x00020002.
uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// start is taken after the length is written, so the CRC covers only the type and the data. type
// must supply four characters, and no terminator is read.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// The rows as PNG scanlines: filter type 0, then R, G, B.
std::vector<uint8_t> scanlines(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride) {
    std::vector<uint8_t> raw;
    // Each row is one filter byte plus three bytes per pixel: width 2 and height 3 reserve 3 * 7 =
    // 21 bytes.
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        // stride steps from row to row, so rows may carry padding beyond width * 4 bytes.
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t px;
            // memcpy reads the word in the machine's byte order, so the shifts below pick red,
            // green and blue by value whatever the memory layout.
            std::memcpy(&px, row + 4 * static_cast<size_t>(x), sizeof px);
            raw.push_back(static_cast<uint8_t>(px >> 16));
            raw.push_back(static_cast<uint8_t>(px >> 8));
            raw.push_back(static_cast<uint8_t>(px));
        }
    }
    return raw;
}

// A zlib stream of stored blocks around raw.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t done = 0;
    do {
        // Splits raw into blocks of at most 65535 bytes: 70000 bytes become a block of 65535 and a
        // last block of 4465. With an empty raw, the do-while still writes one empty final block.
        const size_t length = std::min(kMaxStoredBlock, raw.size() - done);
        const bool last = done + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length and then its one's complement, each two bytes with the low byte first, as
        // stored blocks require.
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(done),
                   raw.begin() + static_cast<ptrdiff_t>(done + length));
        done += length;
    } while (done < raw.size());
    putBigEndian(out, adler32(raw));
    return out;
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride) {
    // A null buffer or a size that is not positive yields an empty vector, which writePng reads as
    // failure.
    if (!pixels || width <= 0 || height <= 0) return {};
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(scanlines(pixels, width, height, stride)));
    putChunk(png, "IEND", {});
    return png;
}

bool writePng(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height, int32_t stride) {
    const std::vector<uint8_t> png = encodePng(pixels, width, height, stride);
    if (png.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose always runs, even after a short write, because it is the left operand. Success needs
    // both the full write and a clean close.
    return std::fclose(file) == 0 && written;
}
