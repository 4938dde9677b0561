// Filter stage of a voice block: up to four biquads and the comb, in series or
// in parallel, then the voice gain.
#pragma once

#include "Voice.h"

namespace synth_a {

// wheel is the channel's modulation wheel (0..1), which moves each filter by
// its "MOD:*" amounts.
void runVoiceFilters(VoiceRender& render, const ParameterSet& parameters, int sampleRate,
                     float* left, float* right, float wheel = 0.f);

// 10^(Gain/10) / 10: 0 dB gives 0.1, +20 dB gives 10.
float voiceGain(const ParameterSet& parameters);

}  // namespace synth_a
