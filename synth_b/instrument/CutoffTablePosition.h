#pragma once

#include <cmath>

namespace synth_b {

// The voice computes its cutoff as a fraction of the Nyquist frequency (of
// 44.1 kHz, so that a sound keeps its cutoff at every rate); the VCF takes a
// position 0 ... 1 along its table of cutoffs, spaced exponentially from
// 110 Hz to 16 kHz. This turns the one into the other, so that a cutoff of k
// plays at k x nyquist hertz (limited to the table's range). Runs on
// every cutoff update (once per control period and voice).
inline float cutoffTablePosition(float nyquistFraction, float nyquist) {
    constexpr double kLowestHz = 110.0;
    constexpr double kHighestHz = 16000.0;
    // The filter picks entry trunc(position x 4800) of entries 0 ... 4799.
    constexpr double kLastEntryShare = 4799.0 / 4800.0;
    const double hertz = static_cast<double>(nyquistFraction) * static_cast<double>(nyquist);
    if (!(hertz > kLowestHz)) return 0.0f;
    if (hertz >= kHighestHz) return 1.0f;
    const double position = std::log(hertz / kLowestHz) / std::log(kHighestHz / kLowestHz) * kLastEntryShare;
    // A hair above the exact entry so that rounding never drops one entry.
    return static_cast<float>(position + 1e-7);
}

}  // namespace synth_b
