#include "CoreState.h"

#include <array>
#include <cstring>

namespace synth_a {
namespace {

constexpr std::array<uint8_t, 4> kMagic = {'Q', 'V', '7', 'S'};
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + 4;
constexpr std::size_t kBodySize = kHeaderSize + kBankRecordSize * kBankProgramCount;
constexpr std::size_t kImageSize = kBodySize + 8;

// Catches damage (a flipped bit, bytes from elsewhere); not meant against forgery.
uint64_t fnv1a(const uint8_t* data, std::size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

void putLittleEndian(uint8_t* out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t getLittleEndian(const uint8_t* in, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[i]) << (8 * i);
    return value;
}

}  // namespace

std::vector<uint8_t> encodeCoreState(const CoreState& state) {
    std::vector<uint8_t> image(kImageSize, 0);
    std::memcpy(image.data(), kMagic.data(), kMagic.size());
    putLittleEndian(image.data() + 4, kCoreStateVersion, 4);
    putLittleEndian(image.data() + 8, static_cast<uint32_t>(state.currentProgram), 4);
    for (int p = 0; p < kBankProgramCount && p < static_cast<int>(state.programs.size()); ++p)
        encodeBankRecord(state.programs[p], image.data() + kHeaderSize + kBankRecordSize * p);
    putLittleEndian(image.data() + kBodySize, fnv1a(image.data(), kBodySize), 8);
    return image;
}

bool decodeCoreState(const uint8_t* data, std::size_t size, CoreState& state) {
    if (!data || size != kImageSize || std::memcmp(data, kMagic.data(), kMagic.size()) != 0) return false;
    if (getLittleEndian(data + 4, 4) != kCoreStateVersion) return false;
    if (getLittleEndian(data + kBodySize, 8) != fnv1a(data, kBodySize)) return false;
    const uint64_t program = getLittleEndian(data + 8, 4);
    if (program >= static_cast<uint64_t>(kBankProgramCount)) return false;
    state.currentProgram = static_cast<int32_t>(program);
    state.programs.assign(kBankProgramCount, BankRecord{});
    for (int p = 0; p < kBankProgramCount; ++p)
        decodeBankRecord(data + kHeaderSize + kBankRecordSize * p, state.programs[p]);
    return true;
}

}  // namespace synth_a
