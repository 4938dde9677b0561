#include "synth_b/modules/HPF.h"

namespace synth_b {

namespace {
// Outside 0 ... 1 the design leaves its stable range, so values are limited
// (NaN as 0).
float unitRange(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}
}  // namespace

HPF::HPF(ObjectContext* ctx) : IIR2(ctx) {
    addInput("frq", memberCallback<HPF, &HPF::onFrequency>, 0, 1);
    addInput("Q", memberCallback<HPF, &HPF::onQ>, 0, 1);
}

void HPF::onFrequency(float value, int32_t) {
    targetFrequency_ = unitRange(value);
    designHighPass();
}

void HPF::onQ(float value, int32_t) {
    targetQ_ = unitRange(value);
    designHighPass();
}

void HPF::updateSampleRate() {
    if (followSampleRate()) designHighPass();
}

}  // namespace synth_b
