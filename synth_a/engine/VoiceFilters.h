// Filter stage of a voice block: up to four biquads and the comb, in series or
// in parallel, then the voice gain. The settings are resolved at the block
// start; the samples may then be filtered in pieces.
#pragma once

#include "synth_a/engine/Voice.h"

namespace synth_a {

// Block start: reads the switches, designs the switched-on filters (wheel is
// the channel's modulation wheel, 0..1, which moves each filter by its "MOD:*"
// amounts) and sets the comb's length.
VoiceFilterSettings startVoiceFilters(VoiceRender& render, const ParameterSet& parameters,
                                      int sampleRate, float wheel = 0.f);
// Filters samples [from, to) of the block buffers left/right in place.
void runVoiceFilterRange(const VoiceFilterSettings& settings, VoiceRender& render, float* left,
                         float* right, int from, int to);

// One whole block.
void runVoiceFilters(VoiceRender& render, const ParameterSet& parameters, int sampleRate,
                     float* left, float* right, float wheel = 0.f);

// 10^(Gain/10) / 10: 0 dB gives 0.1, +20 dB gives 10.
float voiceGain(const ParameterSet& parameters);

}  // namespace synth_a
