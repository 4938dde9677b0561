#pragma once

#include <cstdint>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/framework/ObjectContext.h"

namespace synth_b {

// White noise from the instance's own generator (ObjectContext::random), so
// a render is the same on every run. Ports: "frq" (stored, no effect on the
// noise), "amp" (1 at construction), "zro", signal output "sig".
class Rand : public GravoObject {
public:
    explicit Rand(ObjectContext* ctx);

    const char* getTypeName() const override { return "Rand"; }

    void step() {
        float amp = *amp_;
        if (amp == 0.0f) {
            output_->value = 0.0f;
            return;
        }
        float n = static_cast<float>(context->random.next()) * 0.00006103702f - 1.0f;
        output_->value = n * amp + *zro_;
    }

    void onFrequency(float value, int32_t tag);
    float rate() const { return rate_; }

private:
    void reloadCachedPointers() override;

    OutputPort* output_;
    const float* frq_;
    const float* amp_;
    const float* zro_;
    float rate_ = 0.0f;
};

}  // namespace synth_b
