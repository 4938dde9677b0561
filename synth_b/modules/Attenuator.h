#pragma once

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

// Scale and offset: sig = amp x sig + zro. Ports: inputs "sig", "amp", "zro"
// (no callbacks; "amp" and "zro" start at 0), signal output "sig". Serves as
// the voices' VCA and as a modulation scaler.
class Attenuator : public GravoObject {
public:
    explicit Attenuator(ObjectContext* ctx);

    const char* getTypeName() const override { return "Attenuator"; }

    void step() { output_->value = *amp_ * *sig_ + *zro_; }

private:
    void reloadCachedPointers() override;

    OutputPort* output_;
    const float* sig_;
    const float* amp_;
    const float* zro_;
};

}  // namespace synth_b
