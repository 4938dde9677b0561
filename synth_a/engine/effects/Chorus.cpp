#include "Chorus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "BlockSize.h"
#include "../SampleLine.h"

namespace synth_a {
namespace {

constexpr int kLongestDelayMs = 500;

int capacityFor(int sampleRate) { return std::max(1, sampleRate / 2); }

// A new rate moves both writers to the start; lines only ever grow, so a rate
// that comes back after a lower one finds its lines still allocated.
void applyCapacity(ChorusState& c, int needed) {
    if (c.capacity == needed) return;
    c.positionLeft = c.positionRight = 0;
    if (c.allocated < needed) {
        freeSampleLine(c.left, c.allocated);
        freeSampleLine(c.right, c.allocated);
        c.left = allocateSampleLine(needed);
        c.right = allocateSampleLine(needed);
        c.allocated = needed;
    }
    c.capacity = needed;
}

struct Sweep {
    float lowMs;
    float rangeMs;
    float gain;
    float sampleRate;
    int wrap;
};

// One side over the block. The tap is read before the new sample is written, so
// the longest delay (m = wrap length) reaches the sample written one wrap ago.
int runSide(float* line, int position, int64_t counter, float rate, const Sweep& s,
            const float* sine256, float* io) {
    const double modulationStep = static_cast<double>(rate) * 128.0 / s.sampleRate;
    for (int i = 0; i < kBlockSize; ++i) {
        ++counter;
        const int k = static_cast<int>(
            std::llrint(static_cast<double>(counter) * modulationStep) & (kSine256Size - 1));
        const float delayMs = (sine256[k] + 1.f) * 0.5f * s.rangeMs + s.lowMs;
        const int m = std::min(static_cast<int>(std::lrintf(delayMs * s.sampleRate / 1000.f)), s.wrap);
        int tap = position - m;
        if (tap < 0) tap += s.wrap;
        const float x = io[i];
        io[i] = x + line[tap];
        line[position] = s.gain * x;
        if (++position >= s.wrap) position = 0;
    }
    return position;
}

}  // namespace

void sizeChorusLines(ChorusState& c, int sampleRate) { applyCapacity(c, capacityFor(sampleRate)); }

void resetChorusState(ChorusState& c) {
    if (c.allocated > 0) {
        std::memset(c.left, 0, sizeof(float) * c.allocated);
        std::memset(c.right, 0, sizeof(float) * c.allocated);
    }
    c.positionLeft = c.positionRight = 0;
    c.counter = 0;
}

void freeChorusState(ChorusState& c) {
    freeSampleLine(c.left, c.allocated);
    freeSampleLine(c.right, c.allocated);
    c = ChorusState{};
}

void runChorus(ChorusState& c, const ParameterSet& p, const LookupTables& tables, int sampleRate,
               float* left, float* right) {
    const int minDelay = std::min(p.integer(param::ChorusMinDelay), kLongestDelayMs);
    const int maxDelay = std::min(p.integer(param::ChorusMaxDelay), kLongestDelayMs);
    // Normally sized already when the sample rate was set; this only allocates
    // when no one did.
    applyCapacity(c, capacityFor(sampleRate));

    const int64_t wrap = static_cast<int64_t>(sampleRate) * std::max(minDelay, maxDelay) / 1000;
    c.wrapLength = static_cast<int>(std::clamp<int64_t>(wrap, 1, c.capacity));
    // A shorter longest delay than last block leaves the writers beyond the new wrap.
    if (c.positionLeft >= c.wrapLength) c.positionLeft = 0;
    if (c.positionRight >= c.wrapLength) c.positionRight = 0;

    const Sweep sweep{static_cast<float>(std::min(minDelay, maxDelay)),
                      static_cast<float>(std::abs(maxDelay - minDelay)), p.real(param::ChorusGain),
                      static_cast<float>(sampleRate), c.wrapLength};
    const int64_t start = c.counter;
    c.positionLeft = runSide(c.left, c.positionLeft, start, p.real(param::ChorusRateLeft), sweep,
                             tables.sine256, left);
    c.positionRight = runSide(c.right, c.positionRight, start, p.real(param::ChorusRateRight),
                              sweep, tables.sine256, right);
    c.counter = start + kBlockSize;
}

}  // namespace synth_a
