#pragma once

#include <cstdint>

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

// Sink of the graph, stepped last every sample: writes gain x "sig0" x "amp0"
// to the left host buffer and "sig1" x "amp1" (or, in mono, the left signal
// again) to the right one, with constant-power master panning. Ports: inputs
// "panning" (0 fully left ... 1 fully right; other values are ignored) and
// "stereo_switch" (0 mono, otherwise stereo), both with callbacks; inputs
// "sig0", "amp0", "sig1", "amp1". Constructing it gives the context its first
// sample rate, 44100.
class VSTOutput : public GravoObject {
public:
    static constexpr int kStereo = 2;
    static constexpr int kMono = 1;

    // Connects the control object's "panning" and "stereo_switch" outputs to
    // the inputs of the same names (skipped when `control` is null).
    VSTOutput(ObjectContext* ctx, GravoObject* control);

    const char* getTypeName() const override { return "VSTOutput"; }

    // Audio thread, before every ProcessContext::process(frames): the starts
    // of the host's two output buffers, each holding at least `frames`
    // samples. Each step writes one sample and advances both positions.
    void setBuffers(float* left, float* right) {
        leftPosition_ = left;
        rightPosition_ = right;
    }

    // Per sample, process-loop order 13. The mono/stereo choice is made when
    // the switch changes (rightSignal_ points at "sig0"/"amp0" in mono), so the
    // step itself does not branch on it.
    void step() {
        float a = *signals_[0] * *amps_[0];
        float b = *rightSignal_[0] * *rightSignal_[1];
        *leftPosition_++ = leftGain_ * a;
        *rightPosition_++ = rightGain_ * b;
    }

    void onPanning(float value, int32_t tag);
    void onStereoSwitch(float value, int32_t tag);

    float leftGain() const { return leftGain_; }
    float rightGain() const { return rightGain_; }
    int32_t stereoMode() const { return stereoMode_; }

private:
    void reloadCachedPointers() override;
    // Points the right channel's source at channel 1 (stereo) or 0 (mono).
    void selectRightSource();

    const float* signals_[2];
    const float* amps_[2];
    float rightGain_;
    float leftGain_;
    int32_t stereoMode_ = kStereo;
    float* leftPosition_ = nullptr;
    float* rightPosition_ = nullptr;
    const float* rightSignal_[2];  // signal and gain feeding the right channel
};

}  // namespace synth_b
