#pragma once

#include <cstdint>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/ImpulseTable.h"

namespace synth_b {

// Band-limited falling sawtooth of a voice's DCO: a train of band-limited unit
// impulses placed with 1/1024-sample precision, integrated with the mean
// impulse rate subtracted (the rate of the whole-unit period, so that the
// integrator holds its level however long a note lasts). Ports: "frq"
// (Nyquist-relative; its callback runs every controlPeriod-th write of a
// signal source), "amp", signal output "sig".
// Created stopped; its voice starts it, and a frequency of 0 stops it.
class Saw : public GravoObject {
public:
    explicit Saw(ObjectContext* ctx);

    const char* getTypeName() const override { return "Saw"; }

    // Returns the waveform memory to its state after construction (the voice
    // parks a silent voice this way); counters and periods are kept.
    void reset();

    // One sample; inlined into the process loop.
    void step() {
        float amp = *amp_;
        if (amp == 0.0f) {
            output_->value = 0.0f;
            return;
        }
        // >= rather than ==: a period that was still 0 when the oscillator
        // first ran must not leave the counter past its target for ever.
        if (counter_ >= impulseDue_) placeImpulse();
        float v = counter_ < 16 ? buffer_[counter_] : 0.0f;
        ++counter_;
        if (startupCountdown_ == 0) {
            integrator_ = integrator_ + v - dc_;
            output_->value = amp * integrator_;
        } else {
            integrator_ = dc_;
            --startupCountdown_;
            output_->value = 0.0f;
        }
    }

    void onFrequency(float value, int32_t tag);

    // Longest period accepted, in 1/1024 samples (2^20 samples, about 24 s at
    // 44.1 kHz); keeps the integer arithmetic in range for tiny frequencies.
    static constexpr int32_t kMaxPeriod = 1 << 30;

private:
    void reloadCachedPointers() override;

    void placeImpulse() {
        if (counter_ > 16) counter_ = 16;
        int32_t k = counter_;
        previousPeriod_ = period_;
        phaseFraction_ = (period_ + phaseFraction_) & 1023;
        impulseDue_ = static_cast<int32_t>(static_cast<uint32_t>(phaseFraction_ + previousPeriod_) >> 10);
        const float* fragment = table_->fragment(phaseFraction_ >> 5);
        for (int i = 0; i < 16; ++i) buffer_[i] = buffer_[k + i] + fragment[i];
        counter_ = 0;
    }

    OutputPort* output_;
    const float* frq_;
    const float* amp_;
    const ImpulseTable* table_;
    int32_t phaseFraction_ = 0;
    int32_t previousPeriod_ = 0;
    int32_t period_ = 0;
    int32_t counter_ = 0;
    // Sample count of the next impulse: the whole samples of phaseFraction_ +
    // previousPeriod_ (1/1024 samples), which change only when one is placed.
    int32_t impulseDue_ = 0;
    int32_t startupCountdown_ = 16;
    float integrator_ = 0.0f;
    float dc_ = 0.0f;
    float buffer_[32] = {};
};

}  // namespace synth_b
