/*
 * Computes the per-block modulation values. The LFOs run in index order, each able to add to or
 * multiply by the one before it, and then every envelope is stepped once. Each LFO's phase comes
 * from its own time in seconds, which stepModulation advances by one block and retriggerLfos
 * resets.
 */
#include "synth_a/engine/Modulation.h"

#include <algorithm>
#include <cmath>

#include "synth_a/engine/BlockSize.h"

namespace synth_a {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoOverPi = 0.63661975f;

float triangle(float phase) {
    if (phase < kHalfPi) return phase * kTwoOverPi;
    if (phase < 3.f * kHalfPi) return 1.f - (phase - kHalfPi) * kTwoOverPi;
    return (phase - 3.f * kHalfPi) * kTwoOverPi - 1.f;
}

// Truncates toward zero, then clamps into 0..size-1.
int wrapIndex(float x, int size) {
    int i = static_cast<int>(x);
    return std::clamp(i, 0, size - 1);
}

}  // namespace

float lfoRawValue(const ParameterSet& p, const LookupTables& tables, int lfoIndex, float time) {
    const int wave = p.integer(param::lfo(lfoIndex, param::LfoWave));
    const float rate = p.real(param::lfo(lfoIndex, param::LfoRate));
    // The frequency in Hz is rate squared, so a rate of 2 gives 4 Hz; fmod keeps the phase in [0,
    // 2π).
    float phase = std::fmod(time * kTwoPi * (rate * rate), kTwoPi);
    if (!(phase >= 0.f)) phase = 0.f;  // time is never negative; guards a NaN
    // Waves: 2 is a rising saw, 3 a falling saw, 4 is high for the first quarter cycle, 5 is a
    // triangle, and 6 and up read the first frame of wavetable set wave-6, clamped to the last
    // set.
    switch (wave) {
    case 0: return 0.f;
    case 1: return std::sin(phase);
    case 2: return phase / kPi - 1.f;
    case 3: return 1.f - phase / kPi;
    case 4: return phase < kHalfPi ? 1.f : -1.f;
    case 5: return triangle(phase);
    default: {
        const int set = std::clamp(wave - 6, 0, kWavetableSets - 1);
        return tables.wavetables[set][0][wrapIndex(phase * 2047.f / kTwoPi, kWavetableLength)];
    }
    }
}

void stepModulation(Modulation& m, const ParameterSet& p, const LookupTables& tables,
                    int sampleRate) {
    float previous = 0.f;
    for (int i = 0; i < kLfoCount; ++i) {
        float value = 0.f;
        if (p.integer(param::lfo(i, param::LfoWave)) != 0) {
            value = lfoRawValue(p, tables, i, m.lfoTime[i]) * p.real(param::lfo(i, param::LfoDepth));
            const int combine = i == 0 ? 0 : p.integer(param::Lfo2Combine + i - 1);
            // Combine 1 adds and clamps, so 0.6 + 0.7 gives 1; combine 2 multiplies, giving 0.42.
            // An LFO whose wave is 0 passes 0 on as previous.
            if (combine == 1) value = std::clamp(value + previous, -1.f, 1.f);
            else if (combine == 2) value = value * previous;
        }
        m.lfoValue[i] = value;
        previous = value;
    }
    const float blockSeconds = static_cast<float>(kBlockSize) / static_cast<float>(sampleRate);
    // Values use the block's start time. Every LFO's time advances, even for LFOs switched off:
    // 256 / 48000 ≈ 5.3 ms.
    for (float& t : m.lfoTime) t += blockSeconds;
    const float blockScale = blockScaleFor(sampleRate);
    for (int e = 0; e < kEnvelopeCount; ++e)
        m.envValue[e] = stepEnvelope(m.envelope[e], readEnvelopeSettings(p, e, blockScale));
}

void retriggerLfos(Modulation& m, const ParameterSet& p) {
    for (int i = 0; i < kLfoCount; ++i)
        if (p.integer(param::lfo(i, param::LfoRetrigger)) != 0) m.lfoTime[i] = 0.f;
}

}  // namespace synth_a

