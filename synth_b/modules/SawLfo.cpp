#include "synth_b/modules/SawLfo.h"

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

SawLfo::SawLfo(ObjectContext* ctx) : GravoObject(ctx, kind::Modulator) {
    addInput("frq", memberCallback<SawLfo, &SawLfo::onFrequency>, 0, 1);
    addInput("amp");
    addInput("zro");
    output_ = addOutput("sig", nullptr, true);
    reloadCachedPointers();
    start();
    markRateDependent();
}

void SawLfo::reloadCachedPointers() {
    frq_ = getInput(0)->value;
    amp_ = getInput(1)->value;
    zro_ = getInput(2)->value;
}

// Negative rates (and NaN) stop the phases; rates above 2 are limited so the
// phases cannot run out of their range.
void SawLfo::onFrequency(float value, int32_t) {
    if (!(value > 0.0f))
        increment_ = 0.0f;
    else
        increment_ = value < kMaxIncrement ? value : kMaxIncrement;
}

}  // namespace synth_b
