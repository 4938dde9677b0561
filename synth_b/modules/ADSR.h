#pragma once

#include <cstdint>
#include <vector>

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

// The envelopes of all voices in one object: linear attack, decay, sustain and
// release segments whose slopes (units per sample) come from "a", "d", "s",
// "r" (0 ... 1) and whose peak is "amp" times the trigger value. Ports: inputs
// "a", "d", "s", "r", "amp"; then per voice i: input "trig"+i (> 0 starts or
// restarts the attack from the current level, <= 0 releases), signal output
// "sig"+i and message output "effect_sync"+i, which announces a voice that
// starts from idle. Both outputs are written with emit.
class ADSR : public GravoObject {
public:
    enum State : int32_t { Attack = 0, Decay = 1, Sustain = 2, Release = 3, Idle = 4 };

    ADSR(ObjectContext* ctx, int voiceCount);

    const char* getTypeName() const override { return "ADSR"; }

    void step() {
        for (int i = 0; i < voiceCount_; ++i) stepVoice(i);
    }

    void onAttack(float value, int32_t tag);
    void onDecay(float value, int32_t tag);
    void onSustain(float value, int32_t tag);
    void onRelease(float value, int32_t tag);
    void onAmp(float value, int32_t tag);
    void onTrigger(float value, int32_t voice);
    void updateSampleRate() override;

    int voiceCount() const { return voiceCount_; }
    State state(int voice) const { return static_cast<State>(state_[voice]); }
    float attackStep() const { return attackStep_; }
    float decayStep() const { return decayStep_; }
    float releaseStep() const { return releaseStep_; }
    float sustainLevel(int voice) const { return sustainLevel_[voice]; }

private:
    void stepVoice(int i) {
        if (state_[i] == Idle) {
            announce_[i] = 1;
            return;
        }
        OutputPort* sig = sigOutputs_[i];
        float o = sig->value;
        switch (state_[i]) {
            case Attack:
                if (announce_[i]) emit(syncOutputs_[i], 1.0f);
                announce_[i] = 0;
                o = o + attackStep_;
                if (o >= peak_[i]) {
                    state_[i] = Decay;
                    o = peak_[i];
                }
                break;
            case Decay:
                o = o + decayStep_;
                if (o <= sustainLevel_[i]) {
                    state_[i] = Sustain;
                    o = sustainLevel_[i];
                }
                break;
            case Sustain:
                o = sustainLevel_[i];
                break;
            default:  // Release
                o = o + releaseStep_;
                if (o <= 0.0f) {
                    state_[i] = Idle;
                    o = 0.0f;
                }
                break;
        }
        emit(sig, o);
    }

    std::vector<int32_t> state_;
    int32_t voiceCount_;
    float attackStep_ = 0.0f;
    std::vector<float> sustainLevel_;
    float decayStep_ = 0.0f;
    float sustainFactor_ = 0.0f;
    float releaseStep_ = 0.0f;
    float ampFactor_ = 1.0f;
    std::vector<float> peak_;
    std::vector<uint8_t> announce_;
    std::vector<OutputPort*> sigOutputs_;
    std::vector<OutputPort*> syncOutputs_;
};

}  // namespace synth_b
