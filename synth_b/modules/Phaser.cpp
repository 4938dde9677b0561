/*
 * Sets up the phaser's ports and its rate-dependent sweep limits and LFO step. Each callback that
 * changes the phase, rate or limits recomputes coefficient_, so the next step() uses a k that
 * matches them.
 */
#include "synth_b/modules/Phaser.h"

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

Phaser::Phaser(GravoObject* upstream) : GravoObject(upstream->context, kind::Phaser) {
    addInput("sig");
    output_ = addOutput("sig", nullptr, true);
    addInput("frequency", memberCallback<Phaser, &Phaser::onFrequency>, 0, 1);
    addInput("lfosync", memberCallback<Phaser, &Phaser::onLfoSync>, 0, 1);
    addInput("rate", memberCallback<Phaser, &Phaser::onRate>, 0, 1);
    addInput("feedback", memberCallback<Phaser, &Phaser::onFeedback>, 0, 1);
    // Runs before the first step, because the sweep limits and the increment start at 0.
    computeRateConstants();
    reloadCachedPointers();
    connect(this, upstream, "sig", "sig");
    start();
}

void Phaser::reloadCachedPointers() { sig_ = getInput(0)->value; }

// A context without a rate yet uses the 44100 its nyquist starts with, so the
// constants stay finite.
void Phaser::computeRateConstants() {
    sampleRate_ = static_cast<float>(context->effectiveSampleRate());
    float halfRate = sampleRate_ * 0.5f;
    // At 44100 Hz, halfRate is 22050, so the sweep runs from 440 / 22050 ≈ 0.020 to 1600 / 22050 ≈
    // 0.073.
    lowestSweep_ = lowestFrequency_ / halfRate;
    highestSweep_ = highestFrequency_ / halfRate;
    // The default 0.5 Hz at 44100 Hz gives about 7.1e-5 radians per sample.
    phaseIncrement_ = lfoRate_ / sampleRate_ * kTwoPi;
    coefficient_ = coefficientAt(phase_);
}

// "frequency" writes change nothing.
void Phaser::onFrequency(float, int32_t) {}

void Phaser::onLfoSync(float, int32_t) {
    phase_ = 0.0f;
    coefficient_ = coefficientAt(phase_);
}

void Phaser::onRate(float value, int32_t) {
    lfoRate_ = value;
    computeRateConstants();
}

void Phaser::onFeedback(float value, int32_t) {
    // A feedback of exactly 0 also selects step()'s pass-through branch.
    switchValue_ = value;
    feedback_ = value;
    computeRateConstants();
}

}  // namespace synth_b
