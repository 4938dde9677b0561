#include "synth_b/modules/Balance.h"

#include <cmath>

#include "synth_b/framework/ProcessContext.h"

namespace synthb {

Balance::Balance(ProcessContext* ctx)
    : GravoObject(ctx, ObjectKind::Balance), roots_(&SqrtTable::instance()) {
    output_ = &addOutput("sig", nullptr, true)->value;
    addInput("pow", nullptr, 0, 1);
    addInput("sig", nullptr, 0, 1);
    computeCoefficients();
    reloadCachedPointers();
    start();
    markRateDependent();
}

void Balance::reloadCachedPointers() {
    pow_ = getInput(0)->value;
    sig_ = getInput(1)->value;
}

// One-pole low-pass at 10 Hz for both followers.
void Balance::computeCoefficients() {
    float w = 6.2831855f / static_cast<float>(context->effectiveSampleRate()) * 10.0f;
    float e = 2.0f - std::cos(w);
    float k = e - std::sqrt(e * e - 1.0f);
    powerInput_ = signalInput_ = 1.0f - k;
    powerFeedback_ = signalFeedback_ = k;
    powerLevel_ = signalLevel_ = 0.0f;
}

void Balance::updateSampleRate() { computeCoefficients(); }

}  // namespace synthb
