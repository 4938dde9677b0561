#pragma once

#include "synth_b/framework/GravoObject.h"

namespace synthb {

// Port-less base of the instrument's control object (kind 20, never started);
// the derived class declares the control outputs.
class Control : public GravoObject {
public:
    explicit Control(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Modulator) {}

    const char* getTypeName() const override { return "Control"; }
};

}  // namespace synthb
