/*
 * Encodes and decodes CoreState as the framed image CoreState.h describes. encodeCoreState writes
 * the current program, then one fixed-size record per bank slot. decodeCoreState checks the frame,
 * the exact payload length and the program range before it writes anything into state.
 */
#include "synth_a/core/CoreState.h"

#include <array>

#include "plugin/StateBlob.h"

namespace synth_a {
namespace {

constexpr plugin::StateMagic kMagic = {'Q', 'V', '7', 'S'};
// 4 bytes for the int32 current program, then one record for every bank slot.
constexpr std::size_t kPayloadSize = 4 + kBankRecordSize * kBankProgramCount;

}  // namespace

std::vector<uint8_t> encodeCoreState(const CoreState& state) {
    plugin::StateWriter out;
    out.putInt(state.currentProgram);
    std::array<uint8_t, kBankRecordSize> record{};
    for (int p = 0; p < kBankProgramCount; ++p) {
        // Slots past the end of state.programs are written as all-zero records. The payload
        // therefore always holds kBankProgramCount records, and the decoder's length check holds.
        const bool held = p < static_cast<int>(state.programs.size());
        // Cleared for each slot, so a slot without a program does not repeat the previous record's
        // bytes.
        record.fill(0);
        if (held) encodeBankRecord(state.programs[static_cast<std::size_t>(p)], record.data());
        out.putBytes(record);
    }
    return out.finish(kMagic, kCoreStateVersion);
}

bool decodeCoreState(const uint8_t* data, std::size_t size, CoreState& state) {
    if (!data) return false;
    const auto payload = plugin::openStateBlob({data, size}, kMagic, kCoreStateVersion);
    if (!payload || payload->size() != kPayloadSize) return false;
    plugin::StateReader in(*payload);
    int32_t program = 0;
    if (!in.getInt(program) || program < 0 || program >= kBankProgramCount) return false;
    state.currentProgram = program;
    // Resizes to the full count, whatever state.programs held before.
    state.programs.assign(kBankProgramCount, BankRecord{});
    std::array<uint8_t, kBankRecordSize> record{};
    for (BankRecord& decoded : state.programs) {
        in.getBytes(record);
        decodeBankRecord(record.data(), decoded);
    }
    return true;
}

}  // namespace synth_a
