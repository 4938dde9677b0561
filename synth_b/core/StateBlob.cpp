/*
 * Frames and unframes saved instance state. StateWriter gathers ints, floats and raw bytes into a
 * payload as little-endian words, and finish wraps it in magic, version, length and checksum. On
 * load, openStateBlob checks that frame and yields the payload span, which a StateReader then
 * consumes front to back in the order the writer put it.
 */
#include "synth_b/core/StateBlob.h"

#include <bit>
#include <cstring>

namespace synthb {

namespace {

constexpr size_t kHeaderSize = 12;  // magic, version, payload length
constexpr size_t kChecksumSize = 4;

// Standard 32-bit FNV-1a: XOR each byte into the hash, then multiply by the FNV prime, wrapping
// modulo 2^32.
uint32_t fnv1a(std::span<const uint8_t> bytes) {
    uint32_t hash = 2166136261u;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
    return hash;
}

void appendWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

uint32_t wordAt(std::span<const uint8_t> bytes, size_t at) {
    uint32_t word = 0;
    // Little-endian: bytes 01 00 00 00 give 1, because the byte at at+3 is shifted in first and
    // ends highest.
    for (int i = 3; i >= 0; --i) word = word << 8 | bytes[at + static_cast<size_t>(i)];
    return word;
}

}  // namespace

void StateWriter::putInt(int32_t value) { appendWord(payload_, static_cast<uint32_t>(value)); }

void StateWriter::putFloat(float value) { appendWord(payload_, std::bit_cast<uint32_t>(value)); }

void StateWriter::putBytes(std::span<const uint8_t> bytes) { payload_.insert(payload_.end(), bytes.begin(), bytes.end()); }

std::vector<uint8_t> StateWriter::finish(const StateMagic& magic, uint32_t version) const {
    std::vector<uint8_t> blob(magic.begin(), magic.end());
    appendWord(blob, version);
    appendWord(blob, static_cast<uint32_t>(payload_.size()));
    blob.insert(blob.end(), payload_.begin(), payload_.end());
    // The checksum covers magic, version, length and payload, and goes at offset 12 + payload
    // length.
    appendWord(blob, fnv1a(blob));
    return blob;
}

bool StateReader::getInt(int32_t& value) {
    if (rest_.size() < 4) return false;
    value = static_cast<int32_t>(wordAt(rest_, 0));
    rest_ = rest_.subspan(4);
    return true;
}

bool StateReader::getFloat(float& value) {
    int32_t bits = 0;
    if (!getInt(bits)) return false;
    // bit_cast keeps the float's exact bit pattern, so it round-trips with putFloat.
    value = std::bit_cast<float>(bits);
    return true;
}

bool StateReader::getBytes(std::span<uint8_t> bytes) {
    if (rest_.size() < bytes.size()) return false;
    std::memcpy(bytes.data(), rest_.data(), bytes.size());
    rest_ = rest_.subspan(bytes.size());
    return true;
}

std::optional<std::span<const uint8_t>> openStateBlob(std::span<const uint8_t> blob, const StateMagic& magic,
                                                      uint32_t version) {
    // An empty payload makes the smallest valid blob, 16 bytes.
    if (blob.size() < kHeaderSize + kChecksumSize) return std::nullopt;
    if (std::memcmp(blob.data(), magic.data(), magic.size()) != 0 || wordAt(blob, 4) != version)
        return std::nullopt;
    const size_t length = wordAt(blob, 8);
    // The length must account for every byte: a 24-byte blob must declare a payload of exactly 8.
    if (length != blob.size() - kHeaderSize - kChecksumSize) return std::nullopt;
    const size_t checked = kHeaderSize + length;
    if (wordAt(blob, checked) != fnv1a(blob.first(checked))) return std::nullopt;
    return blob.subspan(kHeaderSize, length);
}

}  // namespace synthb
