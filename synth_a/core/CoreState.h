// The core's state as one byte image, for hosts that save it with a project:
// the current program and all 128 programs as they are in memory (names and
// norms, edits not stored in the bank included).
//
// Framed as every saved state is (plugin/StateBlob.h: magic "QV7S", version,
// length, checksum); the payload is the current program (int32) and the 128
// bank records (BankFile.h: 24 raw name bytes and 249 float32 norms each).
// Only a whole, undamaged frame of this version holding exactly that, with a
// current program in 0..127, is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "synth_a/files/BankFile.h"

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
