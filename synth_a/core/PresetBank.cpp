/*
 * Keeps a ProgramStore's programs in the bank file at path_. load fills every program from a valid
 * file, or from the defaults. saveAll writes a whole new image. saveProgram and restoreProgram
 * work on one record of the file's image, first creating the file from memory when it is missing.
 * Every write goes through writeImage, which replaces the contents of the file a link leads to.
 */
#include "synth_a/core/PresetBank.h"

#include <cstdio>
#include <vector>

#include "synth_a/files/FileReplacement.h"
#include "os/FileAccess.h"

namespace synth_a {
namespace {

bool validProgram(int program) { return program >= 0 && program < kBankProgramCount; }

// Points at the program's record inside image. The image must be a whole file, as a Valid read or
// saveAll's sizing gives.
uint8_t* recordBytes(std::string& image, int program) {
    return reinterpret_cast<uint8_t*>(image.data()) + bankRecordOffset(program);
}

// A bank file that is a link the user made stays a link: the file it points
// to gets the new bank.
bool writeImage(const std::string& path, const std::string& image) {
    // An empty result fails the save, and nothing is written.
    const std::string target = os::followLinks(path);
    return !target.empty() &&
           replaceFileContents(target, reinterpret_cast<const uint8_t*>(image.data()), image.size());
}

}  // namespace

// The name reads like "<default 5>", cut to the name field by snprintf. Every program gets the
// same norms, from a reset parameter set with its defaults loaded.
void defaultBankRecord(int program, BankRecord& record) {
    std::snprintf(record.name, sizeof record.name, "<default %d>", program);
    ParameterSet set;
    resetParameterSet(set);
    loadDefaultParameters(set);
    for (int i = 0; i < kParameterCount; ++i) record.norms[i] = set.norm(i);
}

void PresetBank::load(ProgramStore& store) const {
    std::string image;
    // A damaged bank plays like a missing one, so that the user hears sound
    // and can store a good bank over it.
    if (readBankFile(path_, image) != BankFileState::Valid) {
        for (int p = 0; p < kBankProgramCount; ++p) store.loadDefaultProgram(p);
        return;
    }
    BankRecord record;
    for (int p = 0; p < kBankProgramCount; ++p) {
        decodeBankRecord(recordBytes(image, p), record);
        store.writeProgram(p, record);
    }
}

bool PresetBank::saveAll(const ProgramStore& store) const {
    // A zero-filled image of the full file size, with the magic at its start and each record at
    // its offset.
    std::string image(kBankFileSize, '\0');
    image.replace(0, kBankMagicSize, kBankMagic, kBankMagicSize);
    BankRecord record;
    for (int p = 0; p < kBankProgramCount; ++p) {
        store.readProgram(p, record);
        encodeBankRecord(record, recordBytes(image, p));
    }
    return writeImage(path_, image);
}

bool PresetBank::readOrCreate(const ProgramStore& store, std::string& image) const {
    BankFileState state = readBankFile(path_, image);
    // A missing file is first written from memory and then read back, so the one record is handled
    // inside a complete image. Any other state that is not Valid fails without overwriting the
    // file.
    if (state == BankFileState::Missing) {
        if (!saveAll(store)) return false;
        state = readBankFile(path_, image);
    }
    return state == BankFileState::Valid;
}

bool PresetBank::saveProgram(const ProgramStore& store, int program) const {
    std::string image;
    if (!validProgram(program) || !readOrCreate(store, image)) return false;
    BankRecord record;
    store.readProgram(program, record);
    encodeBankRecord(record, recordBytes(image, program));
    return writeImage(path_, image);
}

bool PresetBank::restoreProgram(ProgramStore& store, int program) const {
    std::string image;
    if (!validProgram(program) || !readOrCreate(store, image)) return false;
    BankRecord record;
    // Only memory is changed here. The file is written only when it had to be created.
    decodeBankRecord(recordBytes(image, program), record);
    store.writeProgram(program, record);
    return true;
}

}  // namespace synth_a
