/*
 * A stereo feedback comb: each sample stores feedback × (delayed + input) where it read the
 * delayed value, and outputs input plus or minus that delayed value, so the delay is the line
 * length. updateCombLength sets the length once per block within capacity, and readCombSettings
 * picks feedback and sign. runComb or addComb then process the samples, keeping the position
 * across calls.
 */
#include "synth_a/engine/CombFilter.h"

#include <algorithm>
#include <cstring>

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/Denormal.h"
#include "synth_a/engine/SampleLine.h"

namespace synth_a {
namespace {

// Add accumulates into out; otherwise out is overwritten. Each input sample is read before its
// output is written, so in and out may be the same arrays.
template <bool Add>
void process(CombState& c, float feedback, float sign, const float* inL, const float* inR,
             float* outL, float* outR, int n) {
    float* lineL = c.left;
    float* lineR = c.right;
    int pos = c.position;
    const int length = c.length;
    for (int i = 0; i < n; ++i) {
        const float xl = inL[i], xr = inR[i];
        // Read before the write at the same index: the value heard was written length samples
        // earlier.
        const float el = flushTiny(lineL[pos]);
        const float er = flushTiny(lineR[pos]);
        lineL[pos] = feedback * (el + xl);
        lineR[pos] = feedback * (er + xr);
        // sign is +1 (add) or -1 (subtract): x + (-1 e) is exactly x - e.
        if constexpr (Add) {
            outL[i] += xl + sign * el;
            outR[i] += xr + sign * er;
        } else {
            outL[i] = xl + sign * el;
            outR[i] = xr + sign * er;
        }
        // ">=" rather than "==": a length of 0, or one that shrank below the
        // position, keeps the position inside the line.
        if (++pos >= length) pos = 0;
    }
    c.position = pos;
}

}  // namespace

int combCapacityFor(int sampleRate) {
    // Truncated 5 ms: 44100 gives 220 and 48000 gives 240; a rate of 100 gives 0, which is raised
    // to 1.
    return std::max(1, static_cast<int>(static_cast<float>(sampleRate) * 0.005f));
}

void attachCombLines(CombState& c, float* left, float* right, int capacity) {
    c.left = left;
    c.right = right;
    c.capacity = capacity;
    // Lines are neither zeroed nor freed here; their owner keeps them.
    if (c.position >= capacity) c.position = 0;
}

void freeCombState(CombState& c) {
    freeSampleLine(c.left, c.capacity);
    freeSampleLine(c.right, c.capacity);
    c = CombState{};
}

void growCombLines(CombState& c, int sampleRate) {
    const int needed = combCapacityFor(sampleRate);
    // Lines only grow; when larger ones are allocated, the old contents are dropped, not copied.
    if (c.capacity >= needed) return;
    freeSampleLine(c.left, c.capacity);
    freeSampleLine(c.right, c.capacity);
    c.left = allocateSampleLine(needed);
    c.right = allocateSampleLine(needed);
    c.capacity = needed;
    if (c.position >= needed) c.position = 0;
}

void clearCombState(CombState& c) {
    // A capacity of 0 means there are no lines, so nothing is written.
    if (c.capacity > 0) {
        std::memset(c.left, 0, sizeof(float) * c.capacity);
        std::memset(c.right, 0, sizeof(float) * c.capacity);
    }
    c.position = 0;
}

void updateCombLength(CombState& c, const ParameterSet& p, const Modulation& m, int sampleRate) {
    float d = p.real(param::CombDelay);
    d = d * m.envelopeFactor(p.integer(param::CombEnv)) * m.lfoUnipolar(p.integer(param::CombLfo));
    // The modulated delay never exceeds 5 ms; the limit keeps rounding inside the line.
    const int length = std::clamp(static_cast<int>(d / 1000.f * static_cast<float>(sampleRate)), 0,
                                  c.capacity);
    if (length > c.length) {
        // Zeroes the newly reached part so stale samples from an earlier, longer delay are not
        // replayed: a length going from 100 to 150 clears samples 100 to 149.
        std::fill(c.left + c.length, c.left + length, 0.f);
        std::fill(c.right + c.length, c.right + length, 0.f);
    }
    c.length = length;
}

CombSettings readCombSettings(const ParameterSet& p) {
    return {p.real(param::CombFeedback), p.integer(param::CombMode) != 0 ? -1.f : 1.f};
}

void runComb(CombState& c, const CombSettings& s, float* left, float* right, int count) {
    process<false>(c, s.feedback, s.sign, left, right, left, right, count);
}

void addComb(CombState& c, const CombSettings& s, const float* inLeft, const float* inRight,
             float* left, float* right, int count) {
    process<true>(c, s.feedback, s.sign, inLeft, inRight, left, right, count);
}

}  // namespace synth_a
