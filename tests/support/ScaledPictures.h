// Measures on editor pictures drawn at two scales: do the flat areas of the 2x
// picture hold the 1x picture's colours, and are its edges narrower than
// those of the 1x picture blown up to the same size?
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ImageSurface.h"

namespace scaled_pictures {

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Picture pictureOf(NativeSurface* surface) {
    flushImageSurface(surface);
    Picture picture;
    picture.width = imageSurfaceWidth(surface);
    picture.height = imageSurfaceHeight(surface);
    const uint8_t* data = imageSurfacePixels(surface);
    for (int32_t y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * imageSurfaceStride(surface));
        for (int32_t x = 0; x < picture.width; ++x) picture.pixels.push_back(row[x] & 0xffffffu);
    }
    return picture;
}

// Every pixel becomes a factor x factor block: the blocky enlargement.
inline Picture enlarged(const Picture& small, int32_t factor) {
    Picture big{small.width * factor, small.height * factor, {}};
    for (int32_t y = 0; y < big.height; ++y)
        for (int32_t x = 0; x < big.width; ++x) big.pixels.push_back(small.at(x / factor, y / factor));
    return big;
}

inline int32_t channelDistance(uint32_t a, uint32_t b) {
    int32_t widest = 0;
    for (int shift = 0; shift < 24; shift += 8)
        widest = std::max(widest, std::abs(static_cast<int32_t>((a >> shift) & 0xff) - static_cast<int32_t>((b >> shift) & 0xff)));
    return widest;
}

struct FlatAreas {
    int64_t pixels = 0;   // 1x pixels whose eight neighbours have their colour
    int64_t matched = 0;  // of those, the ones whose 2x block keeps it within the tolerance
    double share() const { return pixels ? static_cast<double>(matched) / static_cast<double>(pixels) : 0.0; }
};

inline FlatAreas compareFlatAreas(const Picture& oneX, const Picture& twoX, int32_t tolerance) {
    FlatAreas result;
    for (int32_t y = 1; y + 1 < oneX.height; ++y)
        for (int32_t x = 1; x + 1 < oneX.width; ++x) {
            const uint32_t colour = oneX.at(x, y);
            bool flat = true;
            for (int32_t dy = -1; dy <= 1 && flat; ++dy)
                for (int32_t dx = -1; dx <= 1 && flat; ++dx) flat = oneX.at(x + dx, y + dy) == colour;
            if (!flat) continue;
            ++result.pixels;
            bool kept = true;
            for (int32_t dy = 0; dy < 2; ++dy)
                for (int32_t dx = 0; dx < 2; ++dx)
                    kept = kept && channelDistance(twoX.at(2 * x + dx, 2 * y + dy), colour) <= tolerance;
            result.matched += kept ? 1 : 0;
        }
    return result;
}

inline int32_t luminance(uint32_t rgb) {
    return static_cast<int32_t>((((rgb >> 16) & 0xff) * 299 + ((rgb >> 8) & 0xff) * 587 + (rgb & 0xff) * 114) / 1000);
}

struct EdgeWidths {
    int64_t edges = 0;   // soft edges
    int64_t pixels = 0;  // pixels inside their 10 %..90 % rise
    double mean() const { return edges ? static_cast<double>(pixels) / static_cast<double>(edges) : 0.0; }
};

// Along each row of the area, every monotone run (flat steps allowed) that
// rises or falls by at least minimumContrast in luminance is an edge; its
// width is the number of pixels between 10 % and 90 % of the way. Only the
// soft edges count (one pixel or more, up to six; wider is a shading): hard
// ones stay hard when blown up, while a soft edge drawn at the resolution
// keeps about one pixel and a blown-up one has two or more.
inline EdgeWidths measureEdges(const Picture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom,
                               int32_t minimumContrast = 96) {
    constexpr int32_t kFlatStep = 2;
    constexpr int64_t kWidestEdge = 6;
    EdgeWidths result;
    for (int32_t y = top; y < bottom; ++y) {
        std::vector<int32_t> row;
        for (int32_t x = left; x < right; ++x) row.push_back(luminance(picture.at(x, y)));
        size_t start = 0;
        while (start + 1 < row.size()) {
            size_t end = start;
            int32_t direction = 0;
            while (end + 1 < row.size()) {
                const int32_t step = row[end + 1] - row[end];
                if (std::abs(step) > kFlatStep) {
                    const int32_t sign = step > 0 ? 1 : -1;
                    if (direction != 0 && sign != direction) break;
                    direction = sign;
                }
                ++end;
            }
            const int32_t from = row[start];
            const int32_t to = row[end];
            const int32_t rise = std::abs(to - from);
            if (rise >= minimumContrast) {
                const int32_t low = std::min(from, to) + rise / 10;
                const int32_t high = std::max(from, to) - rise / 10;
                int64_t inside = 0;
                for (size_t i = start; i <= end; ++i) inside += row[i] > low && row[i] < high ? 1 : 0;
                // Hard edges are alike at every scale; wider than that it is
                // a shading, not an edge.
                if (inside >= 1 && inside <= kWidestEdge) {
                    ++result.edges;
                    result.pixels += inside;
                }
            }
            // The next run starts on this one's last plateau pixel.
            size_t next = end;
            while (next > start && std::abs(row[next] - row[next - 1]) <= kFlatStep) --next;
            start = std::max(next, start + 1);
        }
    }
    return result;
}

}  // namespace scaled_pictures
