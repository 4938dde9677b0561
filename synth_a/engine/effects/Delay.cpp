#include "synth_a/engine/effects/Delay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "synth_a/engine/Denormal.h"
#include "synth_a/engine/BlockSize.h"
#include "../SampleLine.h"

namespace synth_a {
namespace {

constexpr int kLongestDelayMs = 4000;

int capacityFor(int sampleRate) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{4} * sampleRate, 2, INT32_MAX));
}

// A new rate restarts both sides; lines only grow, so they are allocated once
// for the highest rate seen.
void applyCapacity(DelayState& d, int needed) {
    if (d.capacity == needed) return;
    d.sideLeft = DelaySide{};
    d.sideRight = DelaySide{};
    if (d.allocated < needed) {
        freeSampleLine(d.left, d.allocated);
        freeSampleLine(d.right, d.allocated);
        d.left = allocateSampleLine(needed);
        d.right = allocateSampleLine(needed);
        d.allocated = needed;
    }
    d.capacity = needed;
}

int lengthFor(int delayMs, int sampleRate, int capacity) {
    const uint64_t ms = static_cast<uint64_t>(std::clamp(delayMs, 0, kLongestDelayMs));
    const uint64_t length = ms * static_cast<uint32_t>(sampleRate) / 1000u;
    return static_cast<int>(std::min<uint64_t>(length, static_cast<uint64_t>(capacity)));
}

// Positions wrap with ">=": a length that shrank since the last block, or a
// length of 0, brings them back to the start instead of running off the line.
void runSide(float* line, DelaySide& side, int length, float decay, float* io, int from, int to) {
    int w = side.write, r = side.read;
    for (int i = from; i < to; ++i) {
        const float x = io[i];
        line[w] = flushDenormal((line[w] + x) * decay);
        const float y = line[r];
        if (++w >= length) w = 0;
        if (++r >= length) r = 0;
        io[i] = x + y;
    }
    side.write = w;
    side.read = r;
}

}  // namespace

void sizeDelayLines(DelayState& d, int sampleRate) { applyCapacity(d, capacityFor(sampleRate)); }

void resetDelayState(DelayState& d) {
    if (d.allocated > 0) {
        std::memset(d.left, 0, sizeof(float) * d.allocated);
        std::memset(d.right, 0, sizeof(float) * d.allocated);
    }
    d.sideLeft = DelaySide{};
    d.sideRight = DelaySide{};
}

void freeDelayState(DelayState& d) {
    freeSampleLine(d.left, d.allocated);
    freeSampleLine(d.right, d.allocated);
    d = DelayState{};
}

DelayBlock startDelay(DelayState& d, const ParameterSet& p, int sampleRate) {
    // Normally sized already when the sample rate was set; this only allocates
    // when no one did.
    applyCapacity(d, capacityFor(sampleRate));
    return {p.real(param::DelayDecay), lengthFor(p.integer(param::DelayLeft), sampleRate, d.capacity),
            lengthFor(p.integer(param::DelayRight), sampleRate, d.capacity)};
}

void runDelayRange(DelayState& d, const DelayBlock& b, float* left, float* right, int from, int to) {
    runSide(d.left, d.sideLeft, b.lengthLeft, b.decay, left, from, to);
    runSide(d.right, d.sideRight, b.lengthRight, b.decay, right, from, to);
}

void runDelay(DelayState& d, const ParameterSet& p, int sampleRate, float* left, float* right) {
    runDelayRange(d, startDelay(d, p, sampleRate), left, right, 0, kBlockSize);
}

}  // namespace synth_a
