// What a voice's filter stage uses for one block, read at the block start:
// which filters run and how, the comb's settings and the voice gain.
#pragma once

#include "synth_a/engine/CombFilter.h"

namespace synth_a {

constexpr int kFilterCount = 4;  // low-pass, high-pass, band-pass, notch (processing order)

struct VoiceFilterSettings {
    bool on[kFilterCount];
    bool combOn;
    bool parallel;
    CombSettings comb;
    float gain;
};

}  // namespace synth_a
