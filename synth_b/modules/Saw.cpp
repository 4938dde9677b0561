#include "synth_b/modules/Saw.h"

#include <algorithm>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

Saw::Saw(ObjectContext* ctx)
    : GravoObject(ctx, kind::Saw), table_(&ImpulseTable::instance()) {
    addInput("frq", memberCallback<Saw, &Saw::onFrequency>, 0, ctx->controlPeriod);
    addInput("amp");
    output_ = addOutput("sig", nullptr, true);
    reloadCachedPointers();
}

void Saw::reloadCachedPointers() {
    frq_ = getInput(0)->value;
    amp_ = getInput(1)->value;
}

void Saw::reset() {
    startupCountdown_ = 16;
    integrator_ = 0.0f;
    std::fill(buffer_, buffer_ + 16, 0.0f);
}

// Half the Nyquist-relative frequency is the impulse rate per sample. Values
// outside 0 ... 1 (and NaN) are ignored as a whole, so that a stray value
// cannot leave a mean rate behind that runs the integrator away.
void Saw::onFrequency(float, int32_t) {
    float x = *frq_ * 0.5f;
    if (!(x >= 0.0f && x <= 1.0f)) return;
    dc_ = x;
    if (x == 0.0f) {
        stop();
        period_ = 0;
        return;
    }
    long double period = 1024.0L / static_cast<long double>(x);
    period_ = period >= kMaxPeriod ? kMaxPeriod : static_cast<int32_t>(period);
    // The impulses come at the rate of the whole-unit period, a little faster
    // than x; subtracting that rate keeps the integrator from climbing away.
    dc_ = static_cast<float>(1024.0 / period_);
}

}  // namespace synth_b
