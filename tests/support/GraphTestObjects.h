// Pieces of synth B's module and effect tests: a process context at a chosen
// rate, and a passive object whose outputs the test writes.
#pragma once

#include <string>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/scheduler/ProcessContext.h"

namespace synth_b::test {

// A context at a given rate, as the instrument has it once its output exists.
struct RatedContext : ProcessContext {
    explicit RatedContext(int rate = 44100) { setSampleRate(rate); }
};

// A passive object whose outputs the test writes.
class Source : public GravoObject {
public:
    explicit Source(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Passive) {}
    const char* getTypeName() const override { return "Source"; }
    OutputPort* signal(const std::string& name) { return addOutput(name, nullptr, true); }
    OutputPort* message(const std::string& name) { return addOutput(name, nullptr, false); }
};

}  // namespace synth_b::test
