// The core's state as one byte image, for hosts that save it with a project:
// the current program and all 128 programs as they are in memory (names and
// norms, edits not stored in the bank included).
//
// Layout, little-endian: the magic "QV7S", the version (uint32, 1), the
// current program (uint32), 128 bank records (BankFile.h: 24 raw name bytes
// and 249 float32 norms each), and an FNV-1a 64-bit hash of all that (uint64).
// Only an image of exactly this size, magic, version and hash, with a
// current program in 0..127, is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BankFile.h"

namespace synth_a {

constexpr uint32_t kCoreStateVersion = 1;

struct CoreState {
    int32_t currentProgram = 0;
    std::vector<BankRecord> programs;  // kBankProgramCount of them
};

std::vector<uint8_t> encodeCoreState(const CoreState& state);
// False (state untouched) for anything but a whole, undamaged image.
bool decodeCoreState(const uint8_t* data, std::size_t size, CoreState& state);

}  // namespace synth_a
