#pragma once

#include <cstdint>

#include "synth_b/modules/IIR2.h"

namespace synth_b {

// The high-pass on each side of the mix. Ports: the IIR2 ports, then "frq" and
// "Q" (0 ... 1, callbacks on every write). A new value glides there at 0.0001
// per sample at 44.1 kHz (the same speed per second at other rates); the
// coefficients jump once, when the glide arrives.
class HPF : public IIR2 {
public:
    explicit HPF(ObjectContext* ctx);

    const char* getTypeName() const override { return "HPF"; }

    void onFrequency(float value, int32_t tag);
    void onQ(float value, int32_t tag);
    // Keeps the corner in hertz at the context's new rate.
    void updateSampleRate() override;
};

}  // namespace synth_b
