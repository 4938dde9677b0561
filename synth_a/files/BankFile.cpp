/*
 * Converts bank records to and from their file bytes and loads a whole bank file into memory.
 * Floats are written and read byte by byte, lowest byte first, so the layout does not depend on
 * the host's byte order. readBankFile checks only the length and the magic; the caller decodes
 * single records with bankRecordOffset and decodeBankRecord.
 */
#include "synth_a/files/BankFile.h"

#include <cstdio>
#include <cstring>

#include "os/FileAccess.h"

namespace synth_a {
namespace {

void putFloat(uint8_t* out, float value) {
    uint32_t bits = 0;
    // memcpy takes the float's bit pattern without breaking aliasing rules, and the loop then
    // stores it lowest byte first.
    std::memcpy(&bits, &value, 4);
    for (int b = 0; b < 4; ++b) out[b] = static_cast<uint8_t>(bits >> (8 * b));
}

float getFloat(const uint8_t* in) {
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(in[b]) << (8 * b);
    float value = 0.f;
    std::memcpy(&value, &bits, 4);
    return value;
}

}  // namespace

void encodeBankRecord(const BankRecord& record, uint8_t* out) {
    std::memcpy(out, record.name, kBankNameSize);
    for (int i = 0; i < kParameterCount; ++i) putFloat(out + kBankNameSize + 4 * i, record.norms[i]);
}

void decodeBankRecord(const uint8_t* in, BankRecord& record) {
    std::memcpy(record.name, in, kBankNameSize);
    // The name bytes are copied raw, so a name that fills all 24 bytes loses its last character to
    // this terminator.
    record.name[kBankNameSize - 1] = 0;
    for (int i = 0; i < kParameterCount; ++i) record.norms[i] = getFloat(in + kBankNameSize + 4 * i);
}

// The kind and length are known before a byte is read, so a FIFO, a device or
// a huge file under the bank's name costs nothing.
BankFileState readBankFile(const std::string& path, std::string& image) {
    image.clear();
    std::FILE* file = nullptr;
    uint64_t size = 0;
    switch (os::openRegularFileForReading(path, file, size)) {
        case os::ReadOpen::Missing: return BankFileState::Missing;
        case os::ReadOpen::Unusable: return BankFileState::Invalid;
        case os::ReadOpen::Opened: break;
    }
    if (size == kBankFileSize) {
        image.resize(kBankFileSize);
        // A short read shrinks image, so the length check below rejects it.
        image.resize(std::fread(image.data(), 1, kBankFileSize, file));
    }
    std::fclose(file);
    if (image.size() != kBankFileSize || std::memcmp(image.data(), kBankMagic, kBankMagicSize) != 0)
        return BankFileState::Invalid;
    return BankFileState::Valid;
}

}  // namespace synth_a
