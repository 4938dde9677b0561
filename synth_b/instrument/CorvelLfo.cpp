#include "synth_b/instrument/CorvelLfo.h"

#include <cmath>
#include <string>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
constexpr int kMaskBits = 32;
}

CorvelLfo::CorvelLfo(ObjectContext* ctx, int voiceCount, GravoObject* control)
    : GravoObject(ctx, kind::LfoDelay), oscillator(ctx) {
    ampInput_ = oscillator.findInputIndex("amp");
    takeOverOutput(oscillator.findOutput("sig"));
    addInput("lfo_rate", memberCallback<CorvelLfo, &CorvelLfo::onRate>, 0, 1);
    addInput("lfo_delay", memberCallback<CorvelLfo, &CorvelLfo::onDelay>, 0, 1);
    addInput("lfo_mode", memberCallback<CorvelLfo, &CorvelLfo::onMode>, 0, 1);
    addInput("lfo_trigger", memberCallback<CorvelLfo, &CorvelLfo::onTrigger>, 0, 1);
    for (int i = 0; i < voiceCount; ++i)
        addInput("voice" + std::to_string(i) + "_gate",
                 memberCallback<CorvelLfo, &CorvelLfo::onGate>, i, 1);
    for (const char* name : {"lfo_rate", "lfo_delay", "lfo_mode", "lfo_trigger"})
        connect(this, control, name, name);
    for (int i = 0; i < voiceCount; ++i) {
        std::string gate = "voice" + std::to_string(i) + "_gate";
        connect(this, control, gate, gate);
    }
}

// The oscillator's output is listed here too; it goes back before the
// oscillator frees it.
CorvelLfo::~CorvelLfo() { releaseTakenOverPorts(); }

// 0.0625 Hz ... 20.0625 Hz, steeper towards the top of the control.
void CorvelLfo::onRate(float v, int32_t) {
    float hz = static_cast<float>(20.0 * std::pow(static_cast<double>(v), 2.5)) + 0.0625f;
    oscillator.setInput("frq", hz / context->nyquist);
}

// Per-tick depth increase: 1 (full depth at the first tick) at 0, about
// 1 / 9492 at the top of the control. Ticks come every 32 samples, so the
// step is scaled by their length relative to 44.1 kHz (exactly 1 there) and
// the fade-in lasts the same time at every rate; the program reload that
// follows a rate change writes the delay again.
void CorvelLfo::onDelay(float v, int32_t) {
    const float tickScale = 44100.0f / static_cast<float>(context->effectiveSampleRate());
    rampStep = v <= 0.0f ? 1.0f : -0.001f * tickScale * std::log(0.9f * v);
}

// `running` is set to the opposite of the button so that the state update
// below always reconsiders the new mode.
void CorvelLfo::onMode(float v, int32_t) {
    manualMode = v > 0.0f;
    running = !triggerHeld;
    updateLfoState();
}

void CorvelLfo::onTrigger(float v, int32_t) {
    triggerHeld = v > 0.0f;
    updateLfoState();
}

void CorvelLfo::onGate(float v, int32_t voice) {
    if (voice < 0 || voice >= kMaskBits) return;
    const uint32_t bit = 1u << voice;
    gateMask = v > 0.0f ? (gateMask | bit) : (gateMask & ~bit);
    updateLfoState();
}

void CorvelLfo::updateLfoState() {
    const bool want = manualMode ? triggerHeld : gateMask != 0;
    if (want == running) return;
    running = want;
    if (!want) {
        // In key mode the depth stays and the LFO keeps swinging after the
        // last key; only the manual button silences it.
        stop();
        if (manualMode) setDepth(0.0f);
        return;
    }
    setDepth(0.0f);
    rampLevel = 0.0f;
    if (!active) start();
}

void CorvelLfo::controlStep() {
    rampLevel = rampLevel + rampStep;
    if (rampLevel >= 1.0f) {
        setDepth(1.0f);
        stop();
    } else {
        setDepth(rampLevel);
    }
}

}  // namespace synth_b
