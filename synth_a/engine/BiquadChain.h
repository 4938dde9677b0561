// The voice filters in series as one pipeline: filter k of the chain works on
// sample i - k while filter 0 takes sample i, so the filters' recursions run
// side by side, one vector lane per filter, instead of one after the other.
// Each filter does the same arithmetic in the same order as runBiquad, so the
// samples are the same. Called on the audio thread, once per voice range.
#pragma once

#include "synth_a/engine/Biquad.h"

namespace synth_a {

constexpr int kMaxChainFilters = 4;

// Runs filters[0], then filters[1], ... (count of them, up to 4) over n
// samples of left/right in place.
void runBiquadChain(BiquadState* const* filters, int count, float* left, float* right, int n);

}  // namespace synth_a
