// A small PNG writer for screenshots where no image library is at hand (the
// Windows build): 8-bit RGB, no filtering, the image data in stored (not
// compressed) deflate blocks. Files are larger than a compressing writer's but
// every PNG reader takes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: height rows of stride bytes, each pixel a 32-bit word 0x??RRGGBB (the
// top byte is ignored). Empty when the size is not positive.
std::vector<uint8_t> encodePng(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride);
// False when the file cannot be written or the size is not positive.
bool writePng(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height, int32_t stride);
