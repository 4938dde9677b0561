#include "synth_a/engine/effects/Chorus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "synth_a/engine/BlockSize.h"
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

// One side over samples [from, to) of the block. The tap is read before the
// new sample is written, so the longest delay (m = wrap length) reaches the
// sample written one wrap ago.
int runSide(float* line, int position, int64_t counter, float rate, const ChorusBlock& s, int wrap,
            const float* sine256, float* io, int from, int to) {
    const double modulationStep = static_cast<double>(rate) * 128.0 / s.sampleRate;
    for (int i = from; i < to; ++i) {
        ++counter;
        const int k = static_cast<int>(
            std::llrint(static_cast<double>(counter) * modulationStep) & (kSine256Size - 1));
        const float delayMs = (sine256[k] + 1.f) * 0.5f * s.rangeMs + s.lowMs;
        const int m = std::min(static_cast<int>(std::lrintf(delayMs * s.sampleRate / 1000.f)), wrap);
        int tap = position - m;
        if (tap < 0) tap += wrap;
        const float x = io[i];
        io[i] = x + line[tap];
        line[position] = s.gain * x;
        if (++position >= wrap) position = 0;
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

ChorusBlock startChorus(ChorusState& c, const ParameterSet& p, int sampleRate) {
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

    const ChorusBlock block{static_cast<float>(std::min(minDelay, maxDelay)),
                            static_cast<float>(std::abs(maxDelay - minDelay)),
                            p.real(param::ChorusGain),
                            static_cast<float>(sampleRate),
                            p.real(param::ChorusRateLeft),
                            p.real(param::ChorusRateRight),
                            c.counter};
    c.counter += kBlockSize;
    return block;
}

void runChorusRange(ChorusState& c, const ChorusBlock& b, const LookupTables& tables, float* left,
                    float* right, int from, int to) {
    const int64_t counter = b.counter + from;
    c.positionLeft = runSide(c.left, c.positionLeft, counter, b.rateLeft, b, c.wrapLength,
                             tables.sine256, left, from, to);
    c.positionRight = runSide(c.right, c.positionRight, counter, b.rateRight, b, c.wrapLength,
                              tables.sine256, right, from, to);
}

void runChorus(ChorusState& c, const ParameterSet& p, const LookupTables& tables, int sampleRate,
               float* left, float* right) {
    const ChorusBlock block = startChorus(c, p, sampleRate);
    runChorusRange(c, block, tables, left, right, 0, kBlockSize);
}

}  // namespace synth_a
