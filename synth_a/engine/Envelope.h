// One ADSR envelope of a voice, stepped once per 256-sample block. Timing is
// counted in blocks, so the same settings run faster at higher sample rates.
#pragma once

#include <cstdint>

#include "Parameters.h"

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

// Real values of the six envelope parameters, read once per block.
struct EnvelopeSettings {
    float attack, decay, sustain, release, shape, peak;
};

EnvelopeSettings readEnvelopeSettings(const ParameterSet& parameters, int envelopeIndex);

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
