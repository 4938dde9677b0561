#include "Phaser.h"

#include <cmath>

#include "Denormal.h"
#include "BlockSize.h"

namespace synth_a {
namespace {

constexpr float kTwoPi = 6.28318f;
constexpr float kLowestHz = 440.f;
constexpr float kHighestHz = 1600.f;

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

void runPhaser(PhaserState& ph, PhaserUnit& unit, const ParameterSet& p, int sampleRate,
               float* left, float* right) {
    const float rate = static_cast<float>(sampleRate);
    const float lowest = kLowestHz / (rate * 0.5f);
    const float highest = kHighestHz / (rate * 0.5f);
    const float feedback = p.real(param::PhaserFeedback);
    const float step = p.real(param::PhaserRate) / rate * kTwoPi;
    float phase = unit.phase;
    float a = ph.coefficient;
    float lastL = ph.lastLeft, lastR = ph.lastRight;
    for (int i = 0; i < kBlockSize; ++i) {
        const float d = lowest + (std::sin(phase) + 1.f) * 0.5f * (highest - lowest);
        a = (1.f - d) / (1.f + d);
        phase += step;
        if (phase >= kTwoPi) phase -= kTwoPi;
        lastL = runStages(feedback * lastL + left[i], a, ph.stagesLeft);
        lastR = runStages(feedback * lastR + right[i], a, ph.stagesRight);
        left[i] = lastL;
        right[i] = lastR;
    }
    unit.phase = phase;
    ph.coefficient = a;
    ph.lastLeft = lastL;
    ph.lastRight = lastR;
    flushState(ph);
}

}  // namespace synth_a
