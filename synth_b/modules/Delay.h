#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/FlushDenormal.h"

namespace synth_b {

// A delay line of L samples with a fractional, modulatable read position,
// feedback and a dry/wet mix. Ports: input "sig"; input "time" (read distance
// as a fraction of L, limited to 0 ... 1 so the read stays on the line); inputs
// "feedback" and "mix" (callbacks on every write); signal output "sig".
// The read happens before the write: time 0 reads the oldest sample (L samples
// ago), time t reads t x L samples ago, interpolated linearly.
class Delay : public GravoObject {
public:
    // A length below 1 is raised to 1, so that a line always exists.
    Delay(ObjectContext* ctx, int32_t length);

    const char* getTypeName() const override { return "Delay"; }

    // Per sample, process-loop order 6.
    void step() {
        float x = *sig_;
        float t = *time_;
        t = t > 1.0f ? 1.0f : (t >= 0.0f ? t : 0.0f);  // NaN reads as 0
        const float length = static_cast<float>(length_);
        float r = static_cast<float>(writePosition_) - t * length;
        if (r < 0.0f) r = r + length;
        // A tiny negative r rounds up to exactly L when L is added; that is
        // the write position itself.
        if (r >= length) r = r - length;
        int32_t i = static_cast<int32_t>(r);
        int32_t j = i + 1 == length_ ? 0 : i + 1;
        float* line = line_.data();
        float y = line[i] + (line[j] - line[i]) * (r - static_cast<float>(i));
        output_->value = dry_ * x + mix_ * y;
        line[writePosition_] = flushDenormal(feedback_ * y + x);
        if (++writePosition_ == length_) writePosition_ = 0;
    }

    // New zero-filled line of `length` samples (at least 1), written from 0.
    // Allocates: only for sample-rate changes, never on the audio path.
    void resize(int32_t length);

    void onFeedback(float value, int32_t tag);
    void onMix(float value, int32_t tag);

    int32_t length() const { return length_; }
    int32_t writePosition() const { return writePosition_; }
    std::span<const float> line() const { return line_; }
    float feedback() const { return feedback_; }
    float mix() const { return mix_; }

private:
    void reloadCachedPointers() override;

    int32_t length_ = 1;
    std::vector<float> line_;
    OutputPort* output_;
    int32_t writePosition_ = 0;
    const float* sig_;
    const float* time_;
    float feedback_ = 0.0f;
    float mix_ = 0.0f;
    float dry_ = 1.0f;  // 1 - mix_, set with it
};

}  // namespace synth_b
