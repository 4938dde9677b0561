#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

// The voice's VCF: a resonant biquad low-pass whose coefficients come from a
// table of 4800 cutoffs (110 Hz ... 16 kHz, rebuilt in place whenever the sample
// rate changes), whose cutoff and resonance glide one table step per step
// interval (5 samples at 44.1 kHz, the same time at other rates), and whose
// output is soft-saturated and held below full scale by a fast gain control. Ports: input "sig"; inputs "gain" (no effect), "cutoff"
// and "resonance" (0 ... 1, clamped; callbacks on every write); signal output
// "sig". A new filter passes its input through (b0 = 1) until its first
// coefficients arrive; it jumps to its first cutoff and its first resonance
// and glides for every later change.
class ResonantLowPass : public GravoObject {
public:
    static constexpr int kTableSize = 4800;
    using TableEntry = std::array<float, 5>;

    explicit ResonantLowPass(ObjectContext* ctx);

    const char* getTypeName() const override { return "ResonantLowPass"; }

    void step() {
        stepCountdown_ -= 1.0f;
        if (stepCountdown_ <= 0.0f) {
            stepCountdown_ += stepInterval_;
            if (isGliding()) glideOneStep();
        }
        float x = *sig_;
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        float u = saturate(y);
        float target = std::fabs(u) >= 1.0f ? 1.0f / std::fabs(u) : 1.0f;
        // At its target the release would add exactly 0: the double-precision
        // step is left out (most samples of a signal below full scale).
        if (target < gain_)
            gain_ = target;
        else if (target != gain_)
            gain_ = static_cast<float>(gain_ + (target - gain_) * releaseCoefficient_);
        output_->value = gain_ * u;
        // Silence (or a state that has left the finite range) restarts clean,
        // so no tail of denormals is left behind.
        if (!(std::fabs(y) > 1.1754944e-38f && std::fabs(y) <= std::numeric_limits<float>::max()))
            x1_ = x2_ = y1_ = y2_ = 0.0f;
    }

    void onCutoff(float value, int32_t tag);
    void onResonance(float value, int32_t tag);
    void onGain(float value, int32_t tag);
    // Rebuilds the table and the rate constants for the context's new rate,
    // keeping the cutoff and resonance where they are. Never allocates.
    void updateSampleRate() override;

    int cutoffIndex() const { return cutoffIndex_; }
    int targetCutoffIndex() const { return targetCutoffIndex_; }
    int resonanceStep() const { return resonanceStep_; }
    int targetResonanceStep() const { return targetResonanceStep_; }
    float stepInterval() const { return stepInterval_; }
    double releaseCoefficient() const { return releaseCoefficient_; }
    float gain() const { return gain_; }
    const TableEntry& tableEntry(int index) const { return table_[index]; }

private:
    void reloadCachedPointers() override;
    void setRateConstants(int sampleRate);
    void buildTable(int sampleRate);
    void computeCoefficients(int cutoffIndex, int resonanceStep);
    bool isGliding() const {
        return cutoffIndex_ != targetCutoffIndex_ || resonanceStep_ != targetResonanceStep_;
    }
    // One table step of cutoff and resonance towards their targets (the
    // countdown is rearmed by the caller).
    void glideOneStep();

    // y - y^3/6. The input is limited first so that the cube cannot overflow;
    // beyond the limit the gain control returns the same full-scale output.
    static float saturate(float y) {
        constexpr float kLimit = 1.0e6f;
        if (y > kLimit) y = kLimit;
        if (y < -kLimit) y = -kLimit;
        return y - y * y * y * 0.16666667f;
    }

    float clampedCutoff_ = 0.0f;
    float clampedResonance_ = 0.0f;
    float a1_ = 0.0f, x1_ = 0.0f, x2_ = 0.0f, a2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f;
    double releaseCoefficient_;
    float gain_ = 1.0f;
    // Samples until the next glide step; a fraction carries over at rates whose
    // step interval is not a whole number of samples.
    float stepCountdown_;
    int32_t cutoffIndex_ = 0;
    int32_t resonanceStep_ = 0;
    int32_t targetCutoffIndex_ = 0;
    int32_t targetResonanceStep_ = 0;
    float stepInterval_;
    int32_t tableRate_ = 0;  // the rate the table and constants were made for
    bool hasCoefficients_ = false;  // false until the first table step or jump
    // The first write of each parameter jumps straight there; kept per filter
    // so that every voice and every instance starts at its own setting.
    bool firstCutoff_ = true;
    bool firstResonance_ = true;
    std::vector<TableEntry> table_;
    OutputPort* output_;
    const float* sig_;
    const float* gainIn_;
    const float* cutoff_;
    const float* resonance_;
};

}  // namespace synth_b
