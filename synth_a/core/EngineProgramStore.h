// The engine's 128 programs as the preset bank sees them.
#pragma once

#include "synth_a/core/ProgramStore.h"
#include "synth_a/engine/SynthEngine.h"

namespace synth_a {

class EngineProgramStore : public ProgramStore {
public:
    explicit EngineProgramStore(SynthEngine& engine) : engine_(engine) {}

    void readProgram(int program, BankRecord& record) const override;
    void writeProgram(int program, const BankRecord& record) override;
    void loadDefaultProgram(int program) override;

private:
    SynthEngine& engine_;
};

}  // namespace synth_a
