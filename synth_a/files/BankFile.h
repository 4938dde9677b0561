// The preset bank file "default.qv7ps": the magic "QV7PS" followed by 128
// records of 1020 bytes, each the program's 24 raw name bytes and its 249 norms
// as little-endian float32, exactly as held (values outside 0..1 survive).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr const char* kBankFileName = "default.qv7ps";
constexpr char kBankMagic[5] = {'Q', 'V', '7', 'P', 'S'};
constexpr std::size_t kBankMagicSize = sizeof kBankMagic;
constexpr int kBankProgramCount = 128;
constexpr std::size_t kBankNameSize = 24;
constexpr std::size_t kBankRecordSize = kBankNameSize + 4 * kParameterCount;  // 1020
constexpr std::size_t kBankFileSize = kBankMagicSize + kBankRecordSize * kBankProgramCount;  // 130565

// One program as the file holds it.
struct BankRecord {
    char name[kBankNameSize] = {};
    float norms[kParameterCount] = {};
};

constexpr std::size_t bankRecordOffset(int program) {
    return kBankMagicSize + kBankRecordSize * static_cast<std::size_t>(program);
}

// Writes the record's 1020 bytes at out.
void encodeBankRecord(const BankRecord& record, uint8_t* out);
// Reads 1020 bytes; the last name byte is forced to 0 so the name is always terminated.
void decodeBankRecord(const uint8_t* in, BankRecord& record);

enum class BankFileState { Missing, Invalid, Valid };

// Reads the file (following links) into image. Missing: nothing under that
// name. Invalid: not a regular file, unreadable, or of the wrong length or
// magic (image holds no whole bank). Valid: image is a whole bank.
BankFileState readBankFile(const std::string& path, std::string& image);

}  // namespace synth_a
