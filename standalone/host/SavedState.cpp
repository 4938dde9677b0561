/*
 * Packs and unpacks the state file's bytes: the core's blob, optionally followed by the tuning's
 * scale and map texts and a 16-byte trailer. Unpacking trusts the trailer only when its marker
 * matches and its lengths fit inside the bytes; otherwise everything is taken as the blob, which
 * keeps files without a tuning readable.
 */
#include "SavedState.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace standalone {
namespace {

// Scale length, map length (32 bits each, little-endian), then the marker
// with the layout's version in its last byte.
constexpr std::array<uint8_t, 8> kTrailerMarker = {'T', 'U', 'N', 'I', 'N', 'G', '\n', 1};
// Two 4-byte lengths plus the 8-byte marker: 16 bytes.
constexpr std::size_t kTrailerSize = 8 + kTrailerMarker.size();

void appendLength(std::vector<uint8_t>& out, std::size_t length) {
    // Low byte first, four bytes: only the lower 32 bits of length are written.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
}

uint32_t lengthAt(const uint8_t* bytes) {
    uint32_t length = 0;
    // Reads the four bytes from the highest down: 05 00 00 00 gives 5.
    for (int i = 3; i >= 0; --i) length = (length << 8) | bytes[i];
    return length;
}

}  // namespace

std::vector<uint8_t> packSavedState(const SavedState& state) {
    std::vector<uint8_t> out = state.core;
    // The standard keyboard writes no trailer, so such a file is the blob alone.
    if (state.tuning.scale.empty()) return out;
    out.insert(out.end(), state.tuning.scale.begin(), state.tuning.scale.end());
    out.insert(out.end(), state.tuning.mapping.begin(), state.tuning.mapping.end());
    appendLength(out, state.tuning.scale.size());
    appendLength(out, state.tuning.mapping.size());
    out.insert(out.end(), kTrailerMarker.begin(), kTrailerMarker.end());
    return out;
}

SavedState unpackSavedState(std::span<const uint8_t> bytes) {
    SavedState state;
    const bool marked = bytes.size() >= kTrailerSize &&
                        std::equal(kTrailerMarker.begin(), kTrailerMarker.end(), bytes.end() - kTrailerMarker.size());
    if (marked) {
        const uint8_t* trailer = bytes.data() + bytes.size() - kTrailerSize;
        // Both lengths are at most 2^32 - 1, so their 64-bit sum cannot overflow.
        const uint64_t scale = lengthAt(trailer), mapping = lengthAt(trailer + 4);
        const uint64_t texts = scale + mapping;
        // Example: a 10-byte blob, 5-byte scale, empty map makes 31 bytes; texts is 5, within 31 -
        // 16 = 15, so the blob ends at 10 and the scale spans 10..15. A zero scale length never
        // comes from packing and falls through to the blob.
        if (scale > 0 && texts <= bytes.size() - kTrailerSize) {
            const auto coreEnd = bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - kTrailerSize - texts);
            const auto scaleEnd = coreEnd + static_cast<std::ptrdiff_t>(scale);
            state.core.assign(bytes.begin(), coreEnd);
            state.tuning.scale.assign(coreEnd, scaleEnd);
            state.tuning.mapping.assign(scaleEnd, scaleEnd + static_cast<std::ptrdiff_t>(mapping));
            return state;
        }
    }
    // No valid trailer: the whole input is the core's blob.
    state.core.assign(bytes.begin(), bytes.end());
    return state;
}

}  // namespace standalone
