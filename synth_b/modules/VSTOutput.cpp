/*
 * Sets up the graph's output sink: it declares the two control inputs with callbacks and the two
 * signal/amp pairs, caches their value pointers, and keeps the panning gains and the right
 * channel's source in step with those callbacks. Panning uses square-root gains, so leftGain² +
 * rightGain² stays 1 for every accepted value.
 */
#include "synth_b/modules/VSTOutput.h"

#include <cmath>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/FlushDenormal.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
// sqrt(0.5) on each side is the centre of the constant-power law: 0.5 + 0.5 = 1.
const float kCentreGain = flushDenormal(std::sqrt(0.5f));
}

VSTOutput::VSTOutput(ObjectContext* ctx, GravoObject* control)
    : GravoObject(ctx, kind::Output), rightGain_(kCentreGain), leftGain_(kCentreGain) {
    addInput("panning", memberCallback<VSTOutput, &VSTOutput::onPanning>, 0, 1);
    addInput("stereo_switch", memberCallback<VSTOutput, &VSTOutput::onStereoSwitch>, 0, 1);
    addInput("sig0");
    addInput("amp0");
    addInput("sig1");
    addInput("amp1");
    reloadCachedPointers();
    ctx->setSampleRate(44100);
    start();
    if (control) {
        connect(this, control, "panning", "panning");
        connect(this, control, "stereo_switch", "stereo_switch");
    }
    rightGain_ = kCentreGain;
    leftGain_ = kCentreGain;
}

void VSTOutput::reloadCachedPointers() {
    signals_[0] = getInput(2)->value;
    amps_[0] = getInput(3)->value;
    signals_[1] = getInput(4)->value;
    amps_[1] = getInput(5)->value;
    // Re-selects the right source because it copies from the signal and amp pointers just re-read.
    selectRightSource();
}

void VSTOutput::selectRightSource() {
    // Mono feeds the right channel from sig0/amp0, so both buffers carry the same signal.
    int channel = stereoMode_ == kStereo ? 1 : 0;
    rightSignal_[0] = signals_[channel];
    rightSignal_[1] = amps_[channel];
}

// NaN fails both comparisons and is ignored like any value outside 0 ... 1.
void VSTOutput::onPanning(float value, int32_t) {
    if (!(value >= 0.0f && value <= 1.0f)) return;
    // Example: value 0.25 gives right sqrt(0.25) = 0.5 and left sqrt(0.75) ≈ 0.866, whose squares
    // sum to 1.
    rightGain_ = flushDenormal(std::sqrt(value));
    leftGain_ = flushDenormal(std::sqrt(1.0f - value));
}

void VSTOutput::onStereoSwitch(float value, int32_t) {
    // Any nonzero value, negative ones included, selects stereo.
    stereoMode_ = value != 0.0f ? kStereo : kMono;
    selectRightSource();
}

}  // namespace synth_b
