// The four bank operations on the bank file beside the plug-in: load the whole
// bank (construction, the editor's restore-all), save the whole bank (store-all),
// save or restore the current program alone (store / restore program).
//
// A missing or damaged file (wrong kind, length or magic) gives the built-in
// defaults at load. A missing file is created from the programs in memory
// before a single program is stored or restored; a damaged one is left alone
// by those two and replaced only by saving the whole bank. Every write goes
// through a temporary file, so a failed save never damages the bank on disk.
// A bank file that is a link is read through the link and saved into the
// file it points to.
#pragma once

#include <string>
#include <utility>

#include "synth_a/core/ProgramStore.h"

namespace synth_a {

class PresetBank {
public:
    explicit PresetBank(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    void load(ProgramStore& store) const;
    // False when the file could not be written (the old one stays).
    bool saveAll(const ProgramStore& store) const;
    bool saveProgram(const ProgramStore& store, int program) const;
    bool restoreProgram(ProgramStore& store, int program) const;

private:
    // Reads the bank, creating it from the programs first when it is missing;
    // false when there is no valid bank to work on.
    bool readOrCreate(const ProgramStore& store, std::string& image) const;

    std::string path_;
};

}  // namespace synth_a
