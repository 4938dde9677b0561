#pragma once

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

// Port-less base of the instrument's control object (kind 20, never started);
// the derived class declares the control outputs.
class Control : public GravoObject {
public:
    explicit Control(ObjectContext* ctx) : GravoObject(ctx, kind::Modulator) {}

    const char* getTypeName() const override { return "Control"; }
};

}  // namespace synth_b
