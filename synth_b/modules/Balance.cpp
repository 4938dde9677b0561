#include "synth_b/modules/Balance.h"

#include <cmath>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

Balance::Balance(ObjectContext* ctx)
    : GravoObject(ctx, kind::Balance), roots_(&SqrtTable::instance()) {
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

// One-pole low-pass at 10 Hz for both followers. The pole is designed in
// single precision at 44.1 kHz; at higher rates that design loses most of its
// digits (1 - cos w nears the float step below 1), so other rates take the
// 44.1 kHz pole to the power 44100 / rate, which keeps the same time constant
// in seconds (and is the 44.1 kHz pole itself there).
void Balance::computeCoefficients() {
    constexpr int kDesignRate = 44100;
    float w = 6.2831855f / static_cast<float>(kDesignRate) * 10.0f;
    float e = 2.0f - std::cos(w);
    float k = e - std::sqrt(e * e - 1.0f);
    const int rate = context->effectiveSampleRate();
    if (rate != kDesignRate)
        k = static_cast<float>(std::pow(static_cast<double>(k), static_cast<double>(kDesignRate) / rate));
    powerInput_ = signalInput_ = 1.0f - k;
    powerFeedback_ = signalFeedback_ = k;
}

void Balance::updateSampleRate() { computeCoefficients(); }

}  // namespace synth_b
