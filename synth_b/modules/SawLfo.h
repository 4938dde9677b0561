#pragma once

#include <cmath>
#include <cstdint>

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

// Smoothed triangle LFO (instrument LFO, chorus lines): the difference of a
// parabolic shaping of two phases 0.1 apart. Ports: "frq" (Nyquist-relative,
// callback on every write), "amp", "zro" (centre), signal output "sig", which
// it writes with emit. Peaks reach about +-0.95 x amp around zro.
class SawLfo : public GravoObject {
public:
    explicit SawLfo(ObjectContext* ctx);

    const char* getTypeName() const override { return "SawLfo"; }

    void step() {
        phase1_ = advance(phase1_);
        phase2_ = advance(phase2_);
        float out = (shape(phase1_) - shape(phase2_)) * 10.0f * *amp_ + *zro_;
        emit(output_, out);
    }

    void onFrequency(float value, int32_t tag);

    // Largest phase increment: with at most 2 per sample a single wrap keeps
    // both phases inside -1 ... 1.
    static constexpr float kMaxIncrement = 2.0f;

private:
    void reloadCachedPointers() override;

    float advance(float phase) const {
        phase = phase + increment_;
        if (phase > 1.0f) phase = phase - 2.0f;
        return phase;
    }
    static float shape(float x) { return (1.0f - std::fabs(x)) * x; }

    OutputPort* output_;
    const float* frq_;
    const float* amp_;
    const float* zro_;
    float phase1_ = 0.0f;
    float phase2_ = 0.1f;
    float increment_ = 0.0f;
};

}  // namespace synth_b
