/*
 * Resolves a voice's filter settings once per block, then filters any slice of that block in
 * place. startVoiceFilters redesigns only the switched-on biquads and the comb length inside the
 * VoiceRender and returns a VoiceFilterSettings snapshot. runVoiceFilterRange uses that snapshot
 * on samples [from, to), in series or in parallel, and applies the gain last. runVoiceFilters does
 * both steps for the whole block. A range must run on the same render whose settings
 * startVoiceFilters returned.
 */
#include "synth_a/engine/VoiceFilters.h"

#include "synth_a/engine/BiquadChain.h"

#include <cmath>
#include <cstring>

namespace synth_a {
namespace {

// Paired by index with r.filters: slot i holds the biquad for kOrder[i], which kSwitches[i] turns
// on.
constexpr FilterType kOrder[kFilterCount] = {FilterType::LowPass, FilterType::HighPass,
                                             FilterType::BandPass, FilterType::Notch};
constexpr int kSwitches[kFilterCount] = {param::LowPassOn, param::HighPassOn, param::BandPassOn,
                                         param::NotchOn};

void applyGain(float gain, float* left, float* right, int n) {
    for (int i = 0; i < n; ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

}  // namespace

float voiceGain(const ParameterSet& p) {
    // Worked number: Gain 10 gives 10^1 / 10 = 1.0, unity gain.
    return std::pow(10.f, p.real(param::Gain) / 10.f) / 10.f;
}

VoiceFilterSettings startVoiceFilters(VoiceRender& r, const ParameterSet& p, int sampleRate,
                                      float wheel) {
    VoiceFilterSettings s;
    for (int i = 0; i < kFilterCount; ++i) s.on[i] = p.integer(kSwitches[i]) != 0;
    s.combOn = p.integer(param::CombOn) != 0;
    s.parallel = p.integer(param::FilterMode) == 1;
    // Switched-off filters are not redesigned, so their stored design stays as it was.
    for (int i = 0; i < kFilterCount; ++i)
        if (s.on[i]) updateBiquad(r.filters[i], designFromParameters(kOrder[i], p, r.modulation, wheel), sampleRate);
    if (s.combOn) updateCombLength(r.comb, p, r.modulation, sampleRate);
    s.comb = readCombSettings(p);
    s.gain = voiceGain(p);
    return s;
}

void runVoiceFilterRange(const VoiceFilterSettings& s, VoiceRender& r, float* left, float* right,
                         int from, int to) {
    const int n = to - from;
    left += from;
    right += from;
    if (!s.parallel) {
        // Holds only the switched-on filters, in slot order, so the series path runs low-pass,
        // high-pass, band-pass, notch and skips the ones that are off.
        BiquadState* chain[kFilterCount];
        int count = 0;
        for (int i = 0; i < kFilterCount; ++i)
            if (s.on[i]) chain[count++] = &r.filters[i];
        runBiquadChain(chain, count, left, right, n);
        if (s.combOn) runComb(r.comb, s.comb, left, right, n);
    } else {
        // Each filter hears the unfiltered block; their outputs are summed.
        float* inLeft = r.parallelLeft + from;
        float* inRight = r.parallelRight + from;
        // The input is copied to the scratch pair at the same offset before the outputs are
        // zeroed, because the add calls accumulate into left/right and would otherwise lose the
        // dry block.
        std::memcpy(inLeft, left, sizeof(float) * n);
        std::memcpy(inRight, right, sizeof(float) * n);
        std::memset(left, 0, sizeof(float) * n);
        std::memset(right, 0, sizeof(float) * n);
        for (int i = 0; i < kFilterCount; ++i)
            if (s.on[i]) addBiquad(r.filters[i], inLeft, inRight, left, right, n);
        if (s.combOn) addComb(r.comb, s.comb, inLeft, inRight, left, right, n);
    }
    // Runs after both the series and the parallel path.
    applyGain(s.gain, left, right, n);
}

void runVoiceFilters(VoiceRender& r, const ParameterSet& p, int sampleRate, float* left,
                     float* right, float wheel) {
    runVoiceFilterRange(startVoiceFilters(r, p, sampleRate, wheel), r, left, right, 0, kBlockSize);
}

}  // namespace synth_a
