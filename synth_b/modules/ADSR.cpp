#include "synth_b/modules/ADSR.h"

#include <cmath>
#include <string>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
// The slope formulas are made for 0 ... 1; above 1 the attack's square root
// has no value and decay and release would rise for ever, so larger values
// (and NaN) count as 1.
float atMostOne(float x) { return x <= 1.0f ? x : 1.0f; }

float logStep(double x, double scale, int sampleRate) {
    return static_cast<float>(static_cast<float>(std::log(x)) * scale / sampleRate);
}
}  // namespace

ADSR::ADSR(ObjectContext* ctx, int voiceCount)
    : GravoObject(ctx, kind::Envelope),
      state_(voiceCount, Idle),
      voiceCount_(voiceCount),
      sustainLevel_(voiceCount, 0.0f),
      peak_(voiceCount, 1.0f),
      announce_(voiceCount, 1) {
    addInput("a", memberCallback<ADSR, &ADSR::onAttack>, 0, 1);
    addInput("d", memberCallback<ADSR, &ADSR::onDecay>, 0, 1);
    addInput("s", memberCallback<ADSR, &ADSR::onSustain>, 0, 1);
    addInput("r", memberCallback<ADSR, &ADSR::onRelease>, 0, 1);
    addInput("amp", memberCallback<ADSR, &ADSR::onAmp>, 0, 1);
    for (int i = 0; i < voiceCount; ++i) {
        std::string number = std::to_string(i);
        addInput("trig" + number, memberCallback<ADSR, &ADSR::onTrigger>, i, 1);
        sigOutputs_.push_back(addOutput("sig" + number, nullptr, true));
        syncOutputs_.push_back(addOutput("effect_sync" + number, nullptr, false));
    }
    setInput("a", 0.0f);
    setInput("d", 0.0f);
    setInput("s", 1.0f);
    setInput("r", 0.0f);
    setInput("amp", 1.0f);
    start();
    markRateDependent();
}

// The slopes are per sample: a new rate recomputes them from the settings, so
// every segment keeps its duration in seconds.
void ADSR::updateSampleRate() {
    onAttack(getInput(0)->read(), 0);
    onDecay(getInput(1)->read(), 0);
    onRelease(getInput(3)->read(), 0);
}

void ADSR::onAttack(float x, int32_t) {
    x = atMostOne(x);
    float shaped = 1.0f - std::sqrt(1.0f - x);
    if (shaped <= 1e-9f) shaped = 1e-9f;
    attackStep_ = logStep(shaped * 0.94f, -4.41, context->effectiveSampleRate());
}

void ADSR::onDecay(float x, int32_t) {
    x = atMostOne(x);
    if (x <= 0.0f)
        decayStep_ = -1.0f;
    else
        decayStep_ = logStep(x * 0.94f, 4.41, context->effectiveSampleRate());
}

void ADSR::onSustain(float x, int32_t) {
    if (std::isnan(x)) x = 0.0f;
    sustainFactor_ = x;
    for (int i = 0; i < voiceCount_; ++i) sustainLevel_[i] = peak_[i] * x;
}

void ADSR::onRelease(float x, int32_t) {
    x = atMostOne(x);
    if (x <= 1e-9f) x = 1e-9f;
    releaseStep_ = logStep(x * 0.94f, 1.1025, context->effectiveSampleRate());
}

// Rescales the sustain levels from the old to the new factor. From a factor of
// 0 there is nothing to rescale (the levels are 0), which also keeps 0/0 out.
void ADSR::onAmp(float x, int32_t) {
    if (std::isnan(x)) x = 0.0f;
    for (int i = 0; i < voiceCount_; ++i) {
        if (ampFactor_ != 0.0f) sustainLevel_[i] = sustainLevel_[i] / ampFactor_;
        sustainLevel_[i] = sustainLevel_[i] * x;
    }
    ampFactor_ = x;
}

void ADSR::onTrigger(float x, int32_t voice) {
    if (x > 0.0f) {
        state_[voice] = Attack;
        peak_[voice] = ampFactor_ * x;
        sustainLevel_[voice] = peak_[voice] * sustainFactor_;
    } else {
        state_[voice] = Release;
    }
}

}  // namespace synth_b
