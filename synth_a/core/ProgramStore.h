// What the preset bank needs from whoever holds the 128 programs: the core
// (its engine's programs) or a test.
#pragma once

#include "synth_a/files/BankFile.h"

namespace synth_a {

class ProgramStore {
public:
    virtual ~ProgramStore() = default;
    virtual void readProgram(int program, BankRecord& record) const = 0;
    virtual void writeProgram(int program, const BankRecord& record) = 0;
    // The built-in default: named "<default n>", every parameter at its default.
    virtual void loadDefaultProgram(int program) = 0;
};

// The built-in default program n as a record.
void defaultBankRecord(int program, BankRecord& record);

}  // namespace synth_a
