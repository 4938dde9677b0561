#pragma once

#include <cstdint>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/SawLfo.h"

namespace synth_b {

// The instrument's one LFO: a SawLfo whose depth fades in from 0 after the
// keys go down ("lfo_delay"), started by the keys or, in manual mode
// ("lfo_mode"), by the trigger button ("lfo_trigger"). The fade-in is the
// object's control-rate work: while it is active the process loop calls
// controlStep once every control period, and the object stops itself when the
// depth reaches 1. The oscillator itself always runs (its own kind).
//
// Inputs, connected to the control object's outputs of the same names:
// "lfo_rate", "lfo_delay", "lfo_mode", "lfo_trigger" and "voice%d_gate" per
// voice (the keyboard's gates, also while the arpeggiator plays). Output
// "sig" is the oscillator's.
class CorvelLfo : public GravoObject {
public:
    CorvelLfo(ObjectContext* ctx, int voiceCount, GravoObject* control);
    ~CorvelLfo() override;

    const char* getTypeName() const override { return "CorvelLfo"; }

    // One fade-in tick; audio thread, every control period while active.
    void controlStep() override;

    SawLfo oscillator;
    float rampStep = 0.0f;
    float rampLevel = 0.0f;
    bool manualMode = false;
    bool triggerHeld = false;
    uint32_t gateMask = 0;
    bool running = false;

private:
    void onRate(float value, int32_t tag);
    void onDelay(float value, int32_t tag);
    void onMode(float value, int32_t tag);
    void onTrigger(float value, int32_t tag);
    void onGate(float value, int32_t voice);
    // Starts or stops the LFO when what the keys or the button ask for
    // differs from its present state.
    void updateLfoState();
    void setDepth(float depth) { oscillator.setInput(ampInput_, depth); }

    int ampInput_;
};

}  // namespace synth_b
