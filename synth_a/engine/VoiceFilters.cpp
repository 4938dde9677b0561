#include "VoiceFilters.h"

#include <cmath>
#include <cstring>

namespace synth_a {
namespace {

constexpr FilterType kOrder[kFilterCount] = {FilterType::LowPass, FilterType::HighPass,
                                             FilterType::BandPass, FilterType::Notch};
constexpr int kSwitches[kFilterCount] = {param::LowPassOn, param::HighPassOn, param::BandPassOn,
                                         param::NotchOn};

void applyGain(float gain, float* left, float* right) {
    for (int i = 0; i < kBlockSize; ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

}  // namespace

float voiceGain(const ParameterSet& p) {
    return std::pow(10.f, p.real(param::Gain) / 10.f) / 10.f;
}

void runVoiceFilters(VoiceRender& r, const ParameterSet& p, int sampleRate, float* left,
                     float* right, float wheel) {
    bool on[kFilterCount];
    for (int i = 0; i < kFilterCount; ++i) on[i] = p.integer(kSwitches[i]) != 0;
    const bool combOn = p.integer(param::CombOn) != 0;
    const bool parallel = p.integer(param::FilterMode) == 1;

    for (int i = 0; i < kFilterCount; ++i)
        if (on[i]) updateBiquad(r.filters[i], designFromParameters(kOrder[i], p, r.modulation, wheel), sampleRate);
    if (combOn) updateCombLength(r.comb, p, r.modulation, sampleRate);

    if (!parallel) {
        for (int i = 0; i < kFilterCount; ++i)
            if (on[i]) runBiquad(r.filters[i], left, right);
        if (combOn) runComb(r.comb, p, left, right);
    } else {
        // Each filter hears the unfiltered block; their outputs are summed.
        std::memcpy(r.parallelLeft, left, sizeof r.parallelLeft);
        std::memcpy(r.parallelRight, right, sizeof r.parallelRight);
        std::memset(left, 0, sizeof(float) * kBlockSize);
        std::memset(right, 0, sizeof(float) * kBlockSize);
        for (int i = 0; i < kFilterCount; ++i)
            if (on[i]) addBiquad(r.filters[i], r.parallelLeft, r.parallelRight, left, right);
        if (combOn) addComb(r.comb, p, r.parallelLeft, r.parallelRight, left, right);
    }
    applyGain(voiceGain(p), left, right);
}

}  // namespace synth_a
