/*
 * Builds the mixer's ports, cached pointers and default gains, wires its first channels to the
 * given sources, and starts it. The header's step methods read channelInputs_[3*i], [3*i+1] and
 * [3*i+2], so the amp, sig, pan port order added here must stay as it is.
 */
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/ObjectKinds.h"

#include <string>

namespace synth_b {

Mixer::Mixer(ObjectContext* ctx, int channels, bool stereo,
             std::initializer_list<GravoObject*> sources)
    : GravoObject(ctx, kind::Mixer), channels_(channels), stereo_(stereo) {
    for (int i = 0; i < channels; ++i) {
        std::string number = std::to_string(i);
        addInput("amp" + number);
        addInput("sig" + number);
        addInput("pan" + number);
    }
    left_ = addOutput("sigleft", nullptr, true);
    right_ = addOutput("sigright", nullptr, true);
    // Sized before reloadCachedPointers, which writes by index into every slot.
    channelInputs_.resize(3 * static_cast<size_t>(channels));
    reloadCachedPointers();
    // Input 3*i is channel i's "amp". With 4 channels each gain starts at 2 / 4 = 0.5.
    for (int i = 0; i < channels; ++i) setInput(3 * i, 2.0f / static_cast<float>(channels));

    const int perChannel = stereo ? 2 : 1;
    auto source = sources.begin();
    // Stops once too few sources remain for a whole channel. A stereo mixer given 3 sources
    // connects only channel 0.
    for (int i = 0; i < channels && sources.end() - source >= perChannel; ++i) {
        std::string number = std::to_string(i);
        connect(this, *source++, "sig", "sig" + number);
        if (stereo) connect(this, *source++, "pan", "pan" + number);
    }
    start();
}

void Mixer::reloadCachedPointers() {
    // Slot i holds the value pointer of input i, so the slot order follows the port order.
    for (size_t i = 0; i < channelInputs_.size(); ++i)
        channelInputs_[i] = getInput(static_cast<int>(i))->value;
}

}  // namespace synth_b
