/*
 * Builds the filter's cutoff table and rate constants, and turns cutoff and resonance writes into
 * target table positions that step() approaches one table step per interval through glideOneStep.
 * computeCoefficients turns a table entry and a resonance step into normalised biquad
 * coefficients. updateSampleRate rebuilds the table and constants in place and recomputes the
 * coefficients at the current position.
 */
#include "synth_b/modules/ResonantLowPass.h"

#include <numbers>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
// Limits to 0 ... 1; NaN counts as 0.
float unitRange(float v) {
    // NaN fails every comparison, so it lands here.
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}
}  // namespace

ResonantLowPass::ResonantLowPass(ObjectContext* ctx) : GravoObject(ctx, kind::LowPass) {
    addInput("sig");
    addInput("gain", memberCallback<ResonantLowPass, &ResonantLowPass::onGain>, 0, 1);
    addInput("cutoff", memberCallback<ResonantLowPass, &ResonantLowPass::onCutoff>, 0, 1);
    addInput("resonance", memberCallback<ResonantLowPass, &ResonantLowPass::onResonance>, 0, 1);
    output_ = addOutput("sig", nullptr, true);
    table_.resize(kTableSize);
    setRateConstants(ctx->effectiveSampleRate());
    // Starts full, so the first glide step comes one interval after construction.
    stepCountdown_ = stepInterval_;
    reloadCachedPointers();
    start();
    markRateDependent();
}

// The glide step lasts 5 samples at 44.1 kHz (trunc(44100 x 0.0001 + 1)) and
// the same time elsewhere; the gain control releases in 75 ms.
void ResonantLowPass::setRateConstants(int rate) {
    constexpr float kStepSamplesAt44k = 5.0f;
    // At 48000 Hz this is about 5.44 samples; the countdown carries the fraction over.
    stepInterval_ = kStepSamplesAt44k * static_cast<float>(rate) / 44100.0f;
    // Each sample the gain covers this fraction of its gap to the target. Over rate × 0.075
    // samples (3307.5 at 44.1 kHz), the gap shrinks to 0.001 of its size.
    releaseCoefficient_ = 1.0 - std::pow(0.001, 1.0 / (rate * 75 * 0.001));
    buildTable(rate);
    // Recorded so that updateSampleRate skips a call at an unchanged rate.
    tableRate_ = rate;
}

void ResonantLowPass::updateSampleRate() {
    const int rate = context->effectiveSampleRate();
    if (rate == tableRate_) return;
    setRateConstants(rate);
    // After a drop in rate, the pending step comes no later than one new interval.
    if (stepCountdown_ > stepInterval_) stepCountdown_ = stepInterval_;
    // A filter that has never had coefficients keeps passing its input through.
    if (hasCoefficients_) computeCoefficients(cutoffIndex_, resonanceStep_);
}

void ResonantLowPass::reloadCachedPointers() {
    sig_ = getInput(0)->value;
    gainIn_ = getInput(1)->value;
    cutoff_ = getInput(2)->value;
    resonance_ = getInput(3)->value;
}

// Entry k: -2 cos w, (1 - cos w) / 2, 1 - cos w, (1 - cos w) / 2, sin w for
// f(k) = 110 * (16000 / 110)^(k / 4799) Hz.
void ResonantLowPass::buildTable(int sampleRate) {
    // Entry 0 is 110 Hz and entry 4799 is 16000 Hz, each entry a fixed ratio above the one before.
    const double ratio = std::pow(16000.0 / 110.0, 1.0 / 4799.0);
    double frequency = 110.0;
    for (TableEntry& entry : table_) {
        double w = 2.0 * std::numbers::pi * frequency / sampleRate;
        double c = std::cos(w);
        entry = {static_cast<float>(-2.0 * c), static_cast<float>((1.0 - c) * 0.5),
                 static_cast<float>(1.0 - c), static_cast<float>((1.0 - c) * 0.5),
                 static_cast<float>(std::sin(w))};
        frequency *= ratio;
    }
}

void ResonantLowPass::computeCoefficients(int cutoffIndex, int resonanceStep) {
    const TableEntry& e = table_[cutoffIndex];
    // Resonance steps run from 1 to 128, so the divisor grows from about 1.61 to about 27.0. A
    // larger step makes g smaller and the peak narrower.
    double g = e[4] / (std::numbers::sqrt2 + 0.2 * resonanceStep);
    // Every coefficient is divided by 1 + g, so the output term's own coefficient becomes 1.
    double h = 1.0 / (g + 1.0);
    a2_ = static_cast<float>((1.0 - g) * h);
    a1_ = static_cast<float>(e[0] * h);
    b0_ = static_cast<float>(e[1] * h);
    b1_ = static_cast<float>(e[2] * h);
    b2_ = static_cast<float>(e[3] * h);
    hasCoefficients_ = true;
}

void ResonantLowPass::glideOneStep() {
    if (cutoffIndex_ != targetCutoffIndex_) {
        // The cutoff moves one table entry per glide step, whatever the distance.
        cutoffIndex_ += cutoffIndex_ < targetCutoffIndex_ ? 1 : -1;
        computeCoefficients(cutoffIndex_, resonanceStep_);
    }
    if (resonanceStep_ != targetResonanceStep_) {
        resonanceStep_ += resonanceStep_ < targetResonanceStep_ ? 1 : -1;
        // When both the cutoff and the resonance move in one step, the coefficients are computed
        // twice and the second result is kept.
        computeCoefficients(cutoffIndex_, resonanceStep_);
    }
}

void ResonantLowPass::onCutoff(float, int32_t) {
    clampedCutoff_ = unitRange(*cutoff_);
    // A cutoff of 0.5 gives index 2400, and 1.0 gives 4800, which is limited to 4799.
    int index = static_cast<int>(clampedCutoff_ * kTableSize);
    targetCutoffIndex_ = index < kTableSize - 1 ? index : kTableSize - 1;
    if (firstCutoff_) {
        cutoffIndex_ = targetCutoffIndex_;
        // Uses the target resonance, which stays 0 until the first resonance write, giving a
        // divisor of √2.
        computeCoefficients(cutoffIndex_, targetResonanceStep_);
        firstCutoff_ = false;
    }
}

void ResonantLowPass::onResonance(float, int32_t) {
    clampedResonance_ = unitRange(*resonance_);
    // A resonance of 0 gives step 1, and 1 gives step 128.
    targetResonanceStep_ = static_cast<int>(clampedResonance_ * 127.0f + 1.0f);
    if (firstResonance_) {
        resonanceStep_ = targetResonanceStep_;
        // Before any cutoff write, the target index is 0, which is the 110 Hz entry.
        computeCoefficients(targetCutoffIndex_, resonanceStep_);
        firstResonance_ = false;
    }
}

// "gain" writes change nothing.
void ResonantLowPass::onGain(float, int32_t) {}

}  // namespace synth_b
