// One ADSR envelope of a voice, stepped once per 256-sample block. The steps are
// tuned for blocks at 44.1 kHz and scaled by the block's actual duration, so an
// envelope takes the same time at every sample rate.
#pragma once

#include <cstdint>

#include "synth_a/engine/Parameters.h"

namespace synth_a {

enum EnvelopeStage : int32_t {
    StageAttack = 0,
    StageDecay = 1,
    StageSustain = 4,
    StageRelease = 5,
    StageOff = 6,
};

struct EnvelopeState {
    float level = 0.f;  // linear level before shaping
    int32_t stage = StageOff;
};

// Real values of the six envelope parameters, read once per block, and the
// duration of one block relative to a block at 44.1 kHz (exactly 1 there).
struct EnvelopeSettings {
    float attack, decay, sustain, release, shape, peak;
    float blockScale = 1.f;
};

EnvelopeSettings readEnvelopeSettings(const ParameterSet& parameters, int envelopeIndex,
                                      float blockScale);

// 44100 / sampleRate: exactly 1 at 44.1 kHz, so the reference rate's arithmetic
// is unchanged.
inline float blockScaleFor(int sampleRate) { return 44100.f / static_cast<float>(sampleRate); }

// Advances one block and returns the shaped output.
float stepEnvelope(EnvelopeState& state, const EnvelopeSettings& settings);

inline void startEnvelope(EnvelopeState& state) { state.stage = StageAttack; }
inline void releaseEnvelope(EnvelopeState& state) { state.stage = StageRelease; }
inline void resetEnvelope(EnvelopeState& state) {
    state.level = 0.f;
    state.stage = StageOff;
}
inline bool envelopeFinished(const EnvelopeState& state) { return state.stage == StageOff; }

}  // namespace synth_a
