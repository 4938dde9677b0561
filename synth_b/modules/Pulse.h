#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/ImpulseTable.h"

namespace synth_b {

// Band-limited pulse of a voice's DCO (and its sub-oscillator): alternating
// rising and falling band-limited steps. Ports: "frq" (Nyquist-relative; one
// cycle lasts 2 / frq samples), "amp", "width" (0 square ... 1 about 3 % duty,
// read at each edge), signal output "sig". Created stopped like Saw.
class Pulse : public GravoObject {
public:
    // `number` only goes into the type name ("Pulse 0", "Pulse 1", ...).
    Pulse(ObjectContext* ctx, int number);

    const char* getTypeName() const override { return typeName_.c_str(); }

    // Returns the level and the step memory to their state after construction.
    void reset();

    void step() {
        float amp = *amp_;
        if (amp == 0.0f) {
            output_->value = 0.0f;
            return;
        }
        // >= rather than ==: a half period shorter than one sample would
        // otherwise be passed over and the wave would stop for good.
        if (counter_ >= edgeDue_) placeEdge(edgeTime_);
        if (counter_ < 16) level_ = level_ + buffer_[counter_];
        ++counter_;
        output_->value = level_ * amp;
    }

    void onFrequency(float value, int32_t tag);

    // Longest half period accepted, in samples (about 6 minutes at 44.1 kHz).
    static constexpr float kMaxPeriod = 16777216.0f;

private:
    void reloadCachedPointers() override;

    void placeEdge(float t) {
        if (counter_ > 16) counter_ = 16;
        edgeFraction_ = t - std::floor(t);
        const float* fragment = table_->fragment(static_cast<int32_t>(32.0f * edgeFraction_));
        int32_t k = counter_;
        if (polarity_ == 1) {
            capturedPeriod_ = period_;
            nextHalfPeriod_ = period_ - width() * period_ * 0.94f;
            for (int i = 0; i < 16; ++i) buffer_[i] = buffer_[k + i] + fragment[i];
        } else {
            nextHalfPeriod_ = (width() * 0.94f + 1.0f) * capturedPeriod_;
            for (int i = 0; i < 16; ++i) buffer_[i] = buffer_[k + i] - fragment[i];
        }
        polarity_ = -polarity_;
        counter_ = 0;
        edgeTime_ = nextHalfPeriod_ + edgeFraction_;
        edgeDue_ = static_cast<int32_t>(edgeTime_);
    }

    // Width limited to 0 ... 1 (NaN as 0) so both half periods stay positive.
    float width() const {
        float w = *width_;
        if (!(w > 0.0f)) return 0.0f;
        return w < 1.0f ? w : 1.0f;
    }

    std::string typeName_;
    OutputPort* output_;
    const float* frq_;
    const float* amp_;
    const float* width_;
    const ImpulseTable* table_;
    float edgeFraction_ = 0.0f;
    int32_t counter_ = 0;
    int32_t polarity_ = 1;
    float capturedPeriod_ = 0.0f;
    float nextHalfPeriod_ = 0.0f;
    float period_ = 0.0f;
    float level_ = -0.5f;
    // Time of the next edge in samples after the last one (nextHalfPeriod_ +
    // edgeFraction_, both set only at an edge) and its whole samples.
    float edgeTime_ = 0.0f;
    int32_t edgeDue_ = 0;
    float buffer_[32] = {};
};

}  // namespace synth_b
