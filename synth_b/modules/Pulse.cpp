/*
 * Creates a stopped pulse oscillator and turns "frq" writes into the half period (period_) that
 * placeEdge captures at each rising edge.
 */
#include "synth_b/modules/Pulse.h"

#include <algorithm>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

Pulse::Pulse(ObjectContext* ctx, int number)
    : GravoObject(ctx, kind::Pulse),
      typeName_("Pulse " + std::to_string(number)),
      table_(&ImpulseTable::instance()) {
    addInput("frq", memberCallback<Pulse, &Pulse::onFrequency>, 0, ctx->controlPeriod);
    addInput("amp");
    addInput("width");
    output_ = addOutput("sig", nullptr, true);
    reloadCachedPointers();
}

void Pulse::reloadCachedPointers() {
    frq_ = getInput(0)->value;
    amp_ = getInput(1)->value;
    width_ = getInput(2)->value;
}

void Pulse::reset() {
    level_ = -0.5f;
    // Clears only the first 16 slots. counter_, polarity_ and the edge timing are left as they
    // are.
    std::fill(buffer_, buffer_ + 16, 0.0f);
}

// Values outside 0 ... 1 (and NaN) are ignored; the period is in samples.
void Pulse::onFrequency(float, int32_t) {
    float x = *frq_;
    // Written this way so that NaN fails the test too.
    if (!(x >= 0.0f && x <= 1.0f)) return;
    if (x == 0.0f) {
        // A frequency of 0 stops the oscillator, and period_ keeps its last value.
        stop();
        return;
    }
    // x = 0.01 gives a half period of 100 samples.
    period_ = std::min(1.0f / x, kMaxPeriod);
}

}  // namespace synth_b
