/*
 * Decodes uncompressed BMP data into top-row-first 0x00RRGGBB pixels and encodes such images back
 * as 24-bit bottom-up bitmaps. readBmp checks every header field and the pixel and palette extents
 * against the buffer size before reading any row. encodeBmp24 writes a fixed 54-byte header
 * followed by padded rows, and writeBmp24 stores that encoding through a temporary file that is
 * renamed onto the target. The helpers read and write little-endian integers.
 */
#include "BmpImage.h"

#include <cstdio>
#include <cstring>

namespace {

// The top byte is widened before shifting so that a byte of 0x80 or more does not shift into the
// sign bit of int.
uint32_t readU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

constexpr size_t kFileHeaderSize = 14;
constexpr int32_t kMaxDimension = 1 << 15;

}  // namespace

BmpImage readBmp(const uint8_t* data, size_t size) {
    BmpImage image;
    // The 14-byte file header and a 40-byte info header must both be present before any field is
    // read; offset 46 lies inside those 54 bytes.
    if (!data || size < kFileHeaderSize + 40 || data[0] != 'B' || data[1] != 'M') return image;
    const uint32_t pixelOffset = readU32(data + 10);
    const uint32_t headerSize = readU32(data + 14);
    const int32_t width = static_cast<int32_t>(readU32(data + 18));
    const int32_t rawHeight = static_cast<int32_t>(readU32(data + 22));
    const uint16_t bits = readU16(data + 28);
    const uint32_t compression = readU32(data + 30);
    uint32_t paletteCount = readU32(data + 46);
    // Only compression 0 is accepted; a negative height marks top-down rows, and zero or more than
    // 32768 pixels on a side is rejected.
    if (headerSize < 40 || compression != 0 || width <= 0 || rawHeight == 0 || width > kMaxDimension ||
        rawHeight < -kMaxDimension || rawHeight > kMaxDimension)
        return image;
    if (bits != 8 && bits != 24 && bits != 32) return image;
    const bool bottomUp = rawHeight > 0;
    const int32_t height = bottomUp ? rawHeight : -rawHeight;
    // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits is 9 bytes, so (72 + 31) / 32 *
    // 4 = 12.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // Comparing against size - pixelOffset, after checking pixelOffset <= size, avoids the
    // overflow that adding pixelOffset to stride * height could cause.
    if (pixelOffset > size || stride * height > size - pixelOffset) return image;

    // The palette follows the info header, whose declared size may exceed 40.
    const uint8_t* palette = data + kFileHeaderSize + headerSize;
    if (bits == 8) {
        // A count of 0 means a full 256-entry palette, and larger counts are capped at 256; each
        // entry is 4 bytes in blue, green, red order.
        if (paletteCount == 0 || paletteCount > 256) paletteCount = 256;
        if (kFileHeaderSize + headerSize > size || paletteCount * 4 > size - kFileHeaderSize - headerSize)
            return image;
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        // Bottom-up files store the last image row first, so output row y reads file row height -
        // 1 - y.
        const uint8_t* row = data + pixelOffset + stride * (bottomUp ? height - 1 - y : y);
        uint32_t* out = image.pixels.data() + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t b, g, r;
            if (bits == 8) {
                // An index past the declared palette falls back to entry 0 instead of reading
                // beyond the checked palette bytes.
                const uint32_t index = row[x] < paletteCount ? row[x] : 0;
                const uint8_t* entry = palette + index * 4;
                b = entry[0], g = entry[1], r = entry[2];
            } else {
                // At 32 bits the fourth byte is skipped, so the output's top byte is always 0.
                const uint8_t* px = row + static_cast<size_t>(x) * (bits / 8);
                b = px[0], g = px[1], r = px[2];
            }
            out[x] = (r << 16) | (g << 8) | b;
        }
    }
    return image;
}

std::vector<uint8_t> encodeBmp24(const BmpImage& image) {
    const size_t stride = ((static_cast<size_t>(image.width) * 24 + 31) / 32) * 4;
    const uint32_t pixelBytes = static_cast<uint32_t>(stride * image.height);
    std::vector<uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // These are the file size, the reserved field, and the pixel offset 54 (14 + 40); they are
    // followed by the info header size.
    putU32(out, 54 + pixelBytes);
    putU32(out, 0);
    putU32(out, 54);
    putU32(out, 40);
    putU32(out, static_cast<uint32_t>(image.width));
    // A positive height declares bottom-up rows, which is why the loop below starts from the last
    // image row.
    putU32(out, static_cast<uint32_t>(image.height));
    putU16(out, 1);
    putU16(out, 24);
    putU32(out, 0);
    putU32(out, pixelBytes);
    putU32(out, 2835);  // 72 dpi
    putU32(out, 2835);
    putU32(out, 0);
    putU32(out, 0);
    for (int32_t y = image.height - 1; y >= 0; --y) {
        const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        for (int32_t x = 0; x < image.width; ++x) {
            out.push_back(static_cast<uint8_t>(row[x]));
            out.push_back(static_cast<uint8_t>(row[x] >> 8));
            out.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        // This pads each row to the stride: width 3 writes 9 bytes and then 3 zeros to reach 12.
        for (size_t pad = static_cast<size_t>(image.width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

bool writeBmp24(const BmpImage& image, const std::string& path) {
    const std::vector<uint8_t> bytes = encodeBmp24(image);
    // The file at path is touched only by the rename, after a complete write and a successful
    // close; on any failure the temporary file is removed.
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked too, because buffered data may fail to be written only when the file is
    // flushed on close.
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
