#pragma once

#include <cmath>
#include <cstdint>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/FlushDenormal.h"

namespace synth_b {

// Plain biquad (direct form I). Ports: input "sig", signal output "sig". Its
// subclass HPF adds the parameter inputs; the glide of the current towards the
// target frequency and Q lives here because both share one step.
class IIR2 : public GravoObject {
public:
    explicit IIR2(ObjectContext* ctx);

    const char* getTypeName() const override { return "IIR2"; }

    void step() {
        // Both pairs glide every sample (no short-circuit).
        if (int{glide(currentQ_, targetQ_, glideStep_)} |
            int{glide(currentFrequency_, targetFrequency_, glideStep_)})
            designHighPass();
        float x = *sig_;
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        y = flushDenormal(y);
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        output_->value = y;
    }

    float b0() const { return b0_; }
    float a1() const { return a1_; }
    float currentFrequency() const { return currentFrequency_; }

    // The glide keeps its speed per second at the context's new rate.
    void updateSampleRate() override { followSampleRate(); }

protected:
    // High-pass corner from 20 Hz (0) to 2560 Hz (1), from the current (not
    // the target) frequency and Q.
    void designHighPass();
    void reloadCachedPointers() override;
    // Takes the context's rate for the glide step; true when it changed.
    bool followSampleRate();

    float targetFrequency_ = 0.0f;
    float targetQ_ = 0.0f;

private:
    // 0.0001 per sample at 44.1 kHz.
    static float glideStepAt(int sampleRate) { return 0.0001f * (44100.0f / static_cast<float>(sampleRate)); }

    // Moves `current` one step towards `target`; true on the sample it arrives.
    static bool glide(float& current, float target, float step) {
        if (current == target) return false;
        if (std::fabs(target - current) < step) {
            current = target;
            return true;
        }
        current = target >= current ? current + step : current - step;
        return false;
    }

    OutputPort* output_;
    const float* sig_;
    float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
    float currentFrequency_ = 0.0f;
    float currentQ_ = 0.0f;
    float glideStep_;
    int32_t designRate_;  // the rate of the glide step and the coefficients
};

}  // namespace synth_b
