/*
 * Sets up the biquad's ports and its glide step at the context's rate, and designs the high-pass
 * coefficients from the gliding frequency and Q.
 */
#include "synth_b/modules/IIR2.h"

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

IIR2::IIR2(ObjectContext* ctx) : GravoObject(ctx, kind::Biquad) {
    addInput("sig");
    output_ = addOutput("sig", nullptr, true);
    designRate_ = ctx->effectiveSampleRate();
    glideStep_ = glideStepAt(designRate_);
    reloadCachedPointers();
    start();
    markRateDependent();
}

bool IIR2::followSampleRate() {
    const int32_t rate = context->effectiveSampleRate();
    // An unchanged rate leaves nothing to redo, so HPF skips its redesign.
    if (rate == designRate_) return false;
    designRate_ = rate;
    glideStep_ = glideStepAt(rate);
    return true;
}

void IIR2::reloadCachedPointers() { sig_ = getInput(0)->value; }

void IIR2::designHighPass() {
    // With nyquist as half the rate, the corner is 20 x 2^(7f) Hz: f 0.5 gives about 226 Hz.
    float f0 = std::exp2(7.0f * currentFrequency_);
    float w = f0 / context->nyquist * 62.831852f;
    // Q 0 divides by 1, and Q 1 divides by 201.
    float alpha = std::sin(w) / (currentQ_ * 200.0f + 1.0f);
    float cw = std::cos(w);
    float a0 = alpha + 1.0f;
    b0_ = (cw + 1.0f) * 0.5f / a0;
    b1_ = -(cw + 1.0f) / a0;
    b2_ = b0_;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

}  // namespace synth_b
