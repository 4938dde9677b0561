#include "synth_a/core/EngineProgramStore.h"

#include <cstring>

#include "synth_a/engine/EngineCore.h"

namespace synth_a {

static_assert(sizeof(Program::name) == kBankNameSize, "the bank holds the whole name field");

// The bank keeps the raw name field, bytes after the terminator included, so
// the name is copied as bytes rather than as text.
void EngineProgramStore::readProgram(int program, BankRecord& record) const {
    std::memcpy(record.name, engine_.core().programs[program].name, kBankNameSize);
    for (int i = 0; i < kParameterCount; ++i) record.norms[i] = engine_.getParameter(program, i);
}

void EngineProgramStore::writeProgram(int program, const BankRecord& record) {
    std::memcpy(engine_.core().programs[program].name, record.name, kBankNameSize);
    for (int i = 0; i < kParameterCount; ++i) engine_.setParameter(program, i, record.norms[i]);
}

void EngineProgramStore::loadDefaultProgram(int program) {
    BankRecord record;
    defaultBankRecord(program, record);
    writeProgram(program, record);
}

}  // namespace synth_a
