#pragma once

#include <cmath>
#include <cstdint>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/FlushDenormal.h"

namespace synth_b {

// Six first-order all-pass stages with one common coefficient, swept between
// 440 Hz and 1600 Hz by an internal sine LFO, with feedback from the chain's
// output to its input. Output is the all-pass chain alone; the voice mixes it
// with its dry signal. "feedback" doubles as the on/off switch: at exactly 0
// the input passes through untouched and the LFO and stages hold still.
// Ports: input "sig"; signal output "sig"; inputs "frequency" (no effect),
// "lfosync" (any write restarts the sweep at phase 0), "rate" (LFO rate in
// Hz) and "feedback", all with callbacks on every write.
class Phaser : public GravoObject {
public:
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr int kStages = 6;

    // Takes the upstream object's context and connects its "sig" output to
    // the phaser's "sig" input.
    explicit Phaser(GravoObject* upstream);

    const char* getTypeName() const override { return "Phaser"; }

    // Per sample, process-loop order 11.
    void step() {
        if (switchValue_ == 0.0f) {
            output_->value = *sig_;
            return;
        }
        float x = flushDenormal(*sig_);
        float k = coefficient_;
        float state = feedback_ * feedbackState_ + x;
#pragma GCC unroll 6
        for (float& z : stages_) {
            float y = -k * state + z;
            z = k * y + state;
            state = y;
        }
        feedbackState_ = flushDenormal(state);
        output_->value = feedbackState_;
        // The next sample's coefficient is worked out now, off the path of
        // this sample's chain, so that the sine overlaps with later work.
        advancePhase();
        coefficient_ = coefficientAt(phase_);
    }

    void onFrequency(float value, int32_t tag);
    void onLfoSync(float value, int32_t tag);
    void onRate(float value, int32_t tag);
    void onFeedback(float value, int32_t tag);

    // Feedback exactly 0: each step passes its input on untouched.
    bool switchedOff() const { return switchValue_ == 0.0f; }
    // A stopped phaser holds its output. The owner that routed around it while
    // it was switched off sets what it would have passed on meanwhile before
    // starting it again.
    void holdOutput(float value) { output_->value = value; }

    float lfoPhase() const { return phase_; }
    float phaseIncrement() const { return phaseIncrement_; }
    float lowestSweep() const { return lowestSweep_; }
    float highestSweep() const { return highestSweep_; }
    // Sweep value d of the current phase (what the next step uses).
    float sweepValue() const {
        return (std::sin(phase_) + 1.0f) * 0.5f * (highestSweep_ - lowestSweep_) + lowestSweep_;
    }

private:
    // Stage coefficient k of a phase.
    float coefficientAt(float phase) const {
        float d = (std::sin(phase) + 1.0f) * 0.5f * (highestSweep_ - lowestSweep_) + lowestSweep_;
        return (1.0f - d) / (d + 1.0f);
    }
    void advancePhase() {
        phase_ = phase_ + phaseIncrement_;
        if (phase_ >= kTwoPi) phase_ = phase_ - kTwoPi;
    }
    void reloadCachedPointers() override;
    // Sample-rate constants from the context's current rate.
    void computeRateConstants();

    const float* sig_;
    float lowestFrequency_ = 440.0f;
    float highestFrequency_ = 1600.0f;
    float lfoRate_ = 0.5f;
    float sampleRate_ = 44100.0f;
    float switchValue_ = 0.7f;
    OutputPort* output_;
    float lowestSweep_ = 0.0f;
    float highestSweep_ = 0.0f;
    float feedback_ = 0.7f;
    float phase_ = 0.0f;
    float phaseIncrement_ = 0.0f;
    float feedbackState_ = 0.0f;
    float stages_[kStages] = {};
    // k of the current phase and sweep limits; every writer of them renews it.
    float coefficient_ = 0.0f;
};

}  // namespace synth_b
