// Reading and writing uncompressed Windows bitmaps (24 and 32 bits per pixel,
// 8 bits with a palette when reading). The data comes from our own resources, but
// it is checked as untrusted input: a short or malformed file gives no image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BmpImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

    bool empty() const { return pixels.empty(); }
};

BmpImage readBmp(const uint8_t* data, size_t size);
// Encodes as a 24-bit bottom-up bitmap, the format the editors' resources use.
std::vector<uint8_t> encodeBmp24(const BmpImage& image);
bool writeBmp24(const BmpImage& image, const std::string& path);
