#pragma once

#include <initializer_list>
#include <vector>

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

// Sums N channels with per-channel gains ("amp"+i, 2 / N by default) and, in
// its stereo form, linear panning ("pan"+i: 1 fully left, 0 fully right).
// Ports: per channel i inputs "amp"+i, "sig"+i, "pan"+i; signal outputs
// "sigleft" and "sigright" (the mono form writes "sigleft" only).
class Mixer : public GravoObject {
public:
    // The first channels are connected at once to `sources`: the "sig" output
    // of the next source object and, for a stereo mixer, the "pan" output of
    // the one after it. The owner connects the remaining channels later.
    Mixer(ObjectContext* ctx, int channels, bool stereo,
          std::initializer_list<GravoObject*> sources = {});

    const char* getTypeName() const override { return "Mixer"; }

    // The instrument's mixers have 3, 4 (mono) and 6 (stereo) channels; their
    // counts are spelled out so that the channel loop unrolls (the sum keeps
    // its order, last channel first).
    void step() {
        if (stereo_) {
            if (channels_ == 6)
                stepStereo<6>();
            else
                stepStereo();
        } else if (channels_ == 4) {
            stepMono<4>();
        } else if (channels_ == 3) {
            stepMono<3>();
        } else {
            stepMono();
        }
    }

    int channelCount() const { return channels_; }

private:
    void reloadCachedPointers() override;

    // Channels are summed from the last to the first. Count 0 stands for
    // channels_.
    template <int Count = 0>
    void stepStereo() {
        float left = 0.0f, right = 0.0f;
        const int count = Count > 0 ? Count : channels_;
#pragma GCC unroll 8
        for (int i = count - 1; i >= 0; --i) {
            const float* const* channel = &channelInputs_[3 * i];
            float g = *channel[0] * *channel[1];
            float pan = *channel[2];
            left += g * pan;
            right += g * (1.0f - pan);
        }
        left_->value = left;
        right_->value = right;
    }

    template <int Count = 0>
    void stepMono() {
        float sum = 0.0f;
        const int count = Count > 0 ? Count : channels_;
#pragma GCC unroll 8
        for (int i = count - 1; i >= 0; --i)
            sum += *channelInputs_[3 * i] * *channelInputs_[3 * i + 1];
        left_->value = sum;
    }

    int channels_;
    OutputPort* left_;
    OutputPort* right_;
    bool stereo_;
    // amp, sig, pan of channel 0, then channel 1, ...
    std::vector<const float*> channelInputs_;
};

}  // namespace synth_b
