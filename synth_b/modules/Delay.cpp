/*
 * Creates the delay's ports and line, and keeps the feedback and mix values that the callbacks
 * deliver.
 */
#include "synth_b/modules/Delay.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

Delay::Delay(ObjectContext* ctx, int32_t length) : GravoObject(ctx, kind::Delay) {
    addInput("sig");
    addInput("time");
    addInput("feedback", memberCallback<Delay, &Delay::onFeedback>, 0, 1);
    addInput("mix", memberCallback<Delay, &Delay::onMix>, 0, 1);
    output_ = addOutput("sig", nullptr, true);
    resize(length);
    reloadCachedPointers();
    start();
}

void Delay::resize(int32_t length) {
    length_ = length > 1 ? length : 1;
    line_.assign(static_cast<size_t>(length_), 0.0f);
    // Restarting at 0 keeps the write position inside a shorter new line.
    writePosition_ = 0;
}

void Delay::reloadCachedPointers() {
    sig_ = getInput(0)->value;
    time_ = getInput(1)->value;
}

void Delay::onFeedback(float value, int32_t) { feedback_ = value; }

void Delay::onMix(float value, int32_t) {
    mix_ = value;
    // Kept in step with mix_, so step needs no subtraction: mix 0.3 gives dry 0.7.
    dry_ = 1.0f - value;
}

}  // namespace synth_b
