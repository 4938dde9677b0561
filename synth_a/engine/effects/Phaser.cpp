/*
 * Runs a feedback chain of first-order all-pass stages on each side, recomputing the coefficient
 * every sample from a sine sweep. The sweep phase is read from the program unit and written back
 * after each range. Stage memories, the fed-back outputs and the last coefficient stay per
 * channel. Denormals are flushed only at the block end, by finishPhaser.
 */
#include "synth_a/engine/effects/Phaser.h"

#include <cmath>

#include "synth_a/engine/Denormal.h"
#include "synth_a/engine/BlockSize.h"

namespace synth_a {
namespace {

constexpr float kTwoPi = 6.28318f;
constexpr float kLowestHz = 440.f;
constexpr float kHighestHz = 1600.f;

// Each stage computes y = -a·x + z, then stores z = x + a·y, and its output feeds the next stage.
inline float runStages(float x, float a, float* z) {
    for (int s = 0; s < kPhaserStages; ++s) {
        const float y = -a * x + z[s];
        z[s] = x + a * y;
        x = y;
    }
    return x;
}

void flushState(PhaserState& ph) {
    ph.lastLeft = flushDenormal(ph.lastLeft);
    ph.lastRight = flushDenormal(ph.lastRight);
    for (int s = 0; s < kPhaserStages; ++s) {
        ph.stagesLeft[s] = flushDenormal(ph.stagesLeft[s]);
        ph.stagesRight[s] = flushDenormal(ph.stagesRight[s]);
    }
}

}  // namespace

void resetPhaserState(PhaserState& ph) { ph = PhaserState{}; }

PhaserBlock startPhaser(const ParameterSet& p, int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    return {kLowestHz / (rate * 0.5f), kHighestHz / (rate * 0.5f), p.real(param::PhaserFeedback),
            p.real(param::PhaserRate) / rate * kTwoPi};
}

void runPhaserRange(PhaserState& ph, PhaserUnit& unit, const PhaserBlock& b, float* left,
                    float* right, int from, int to) {
    float phase = unit.phase;
    float a = ph.coefficient;
    float lastL = ph.lastLeft, lastR = ph.lastRight;
    for (int i = from; i < to; ++i) {
        // d swings between lowest and highest with the sine. At 44.1 kHz that is 440/22050 ≈ 0.020
        // to 1600/22050 ≈ 0.073, which gives a from about 0.961 down to about 0.865.
        const float d = b.lowest + (std::sin(phase) + 1.f) * 0.5f * (b.highest - b.lowest);
        a = (1.f - d) / (1.f + d);
        phase += b.step;
        if (phase >= kTwoPi) phase -= kTwoPi;
        lastL = runStages(b.feedback * lastL + left[i], a, ph.stagesLeft);
        lastR = runStages(b.feedback * lastR + right[i], a, ph.stagesRight);
        left[i] = lastL;
        right[i] = lastR;
    }
    unit.phase = phase;
    ph.coefficient = a;
    ph.lastLeft = lastL;
    ph.lastRight = lastR;
}

void finishPhaser(PhaserState& ph) { flushState(ph); }

void runPhaser(PhaserState& ph, PhaserUnit& unit, const ParameterSet& p, int sampleRate,
               float* left, float* right) {
    runPhaserRange(ph, unit, startPhaser(p, sampleRate), left, right, 0, kBlockSize);
    finishPhaser(ph);
}

}  // namespace synth_a
