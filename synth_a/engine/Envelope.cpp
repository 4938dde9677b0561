/*
 * Steps an ADSR envelope by one block. Each stage adds a per-block increment, taken from the
 * logarithm of its squared time setting and scaled by the block duration, and moves to the next
 * stage at its target. The linear level is then raised to a power set by the shape parameter.
 */
#include "synth_a/engine/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth_a {
namespace {

// 44100 / 44100 x 0.0001 x 256: the step factor of one block at 44.1 kHz.
constexpr float kRate = 0.0256f;

float shapeExponent(float shape) {
    if (shape == 0.5f) return 1.f;
    if (shape < 0.5f) return shape * 1.8f + 0.1f;
    return (shape - 0.5f) * 20.f + 1.f;
}

}  // namespace

EnvelopeSettings readEnvelopeSettings(const ParameterSet& p, int e, float blockScale) {
    return {p.real(param::env(e, param::EnvAttack)),  p.real(param::env(e, param::EnvDecay)),
            p.real(param::env(e, param::EnvSustain)), p.real(param::env(e, param::EnvRelease)),
            p.real(param::env(e, param::EnvShape)),   p.real(param::env(e, param::EnvPeak)),
            blockScale};
}

float stepEnvelope(EnvelopeState& state, const EnvelopeSettings& s) {
    const float v = kRate * s.blockScale;  // kRate itself at 44.1 kHz
    // Attack 0.5 at 44.1 kHz: 0.94 × 0.25 = 0.235, ln ≈ -1.448, step ≈ 0.037, so a peak of 1 takes
    // about 27 blocks.
    const float attackStep = -v * std::log(0.94f * std::max(s.attack * s.attack, 1e-9f));
    const float decaySquared = s.decay * s.decay;
    // A zero decay gives a step of -1, which from a level of 1 or less reaches any sustain level
    // of 0 or more in one block.
    const float decayStep = decaySquared > 0.f ? v * std::log(0.94f * decaySquared) * 0.25f : -1.f;
    const float releaseStep =
        v * std::log(0.94f * std::max(s.release * s.release, 1e-9f)) * 0.25f;

    switch (state.stage) {
    case StageAttack:
        state.level += attackStep;
        if (state.level >= s.peak) {
            state.stage = StageDecay;
            state.level = s.peak;
        }
        break;
    case StageDecay:
        if (state.level + decayStep <= s.peak * s.sustain) {
            state.stage = StageSustain;
            state.level = s.peak * s.sustain;
        } else {
            state.level += decayStep;
        }
        break;
    case StageSustain:
        // Follows a changed sustain setting on held notes, at the decay rate.
        if (state.level < s.sustain) state.level = std::min(state.level - decayStep, s.sustain);
        else if (state.level > s.sustain) state.level = std::max(state.level + decayStep, s.sustain);
        break;
    case StageRelease:
        state.level += releaseStep;
        if (state.level <= 0.f) {
            state.stage = StageOff;
            state.level = 0.f;
        }
        break;
    // StageOff leaves the level unchanged.
    default: break;
    }
    return std::pow(state.level, shapeExponent(s.shape));
}

}  // namespace synth_a
