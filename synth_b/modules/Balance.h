#pragma once

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/FlushDenormal.h"
#include "synth_b/modules/SqrtTable.h"

namespace synth_b {

// Gives "sig" the loudness of "pow": both are squared and smoothed by 10 Hz
// one-pole followers, and the output is sig scaled by the ratio of their
// roots. Ports: signal output "sig"; inputs "pow" and "sig". The followers
// start at 0 and keep their levels through a sample-rate change: restarting
// them under a sounding note would scale it by the ratio of two momentary
// samples, a burst.
class Balance : public GravoObject {
public:
    explicit Balance(ObjectContext* ctx);

    const char* getTypeName() const override { return "Balance"; }

    void step() {
        float x = *sig_;
        float p = *pow_;
        powerLevel_ = powerInput_ * (p * p) + powerFeedback_ * powerLevel_;
        signalLevel_ = signalInput_ * (x * x) + signalFeedback_ * signalLevel_;
        powerLevel_ = clean(powerLevel_);
        signalLevel_ = clean(signalLevel_);
        const SqrtTable& roots = *roots_;
        float rp = roots.root(powerLevel_);
        float rs = roots.root(signalLevel_);
        *output_ = rs == 0.0f ? 0.0f : rp / rs * x;
    }

    void updateSampleRate() override;

    float followerCoefficient() const { return powerFeedback_; }

private:
    void reloadCachedPointers() override;
    void computeCoefficients();

    // Negative, zero or denormal levels become 0.
    static float clean(float v) { return v < 0.0f || isZeroOrDenormal(v) ? 0.0f : v; }

    float* output_;
    float powerInput_ = 0.0f, powerFeedback_ = 0.0f;    // (1 - k, k) of "pow"
    float signalInput_ = 0.0f, signalFeedback_ = 0.0f;  // (1 - k, k) of "sig"
    float powerLevel_ = 0.0f;
    float signalLevel_ = 0.0f;
    const float* pow_;
    const float* sig_;
    const SqrtTable* roots_;
};

}  // namespace synth_b
