#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace synthb {

// The frame of a saved instance state: a four-byte magic, the version, the
// payload's length, the payload and an FNV-1a checksum of everything before
// it, all numbers little-endian. The checksum catches any one changed byte;
// a reader gets the payload only when magic, version, length and checksum
// all agree.
using StateMagic = std::array<char, 4>;

class StateWriter {
public:
    void putInt(int32_t value);
    void putFloat(float value);
    void putBytes(std::span<const uint8_t> bytes);
    // The framed blob around everything put so far.
    std::vector<uint8_t> finish(const StateMagic& magic, uint32_t version) const;

private:
    std::vector<uint8_t> payload_;
};

// Reads a payload front to back; every read fails (false) past its end.
class StateReader {
public:
    explicit StateReader(std::span<const uint8_t> payload) : rest_(payload) {}

    bool getInt(int32_t& value);
    bool getFloat(float& value);
    bool getBytes(std::span<uint8_t> bytes);
    bool atEnd() const { return rest_.empty(); }

private:
    std::span<const uint8_t> rest_;
};

// The payload of `blob`, or none when the frame does not hold.
std::optional<std::span<const uint8_t>> openStateBlob(std::span<const uint8_t> blob, const StateMagic& magic,
                                                      uint32_t version);

}  // namespace synthb
