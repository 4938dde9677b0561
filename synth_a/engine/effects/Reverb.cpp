/*
 * Runs a comb-and-all-pass reverb over a piece of a channel block. Both sides take the same input:
 * left plus right, scaled by 0.015. Each side sums its eight combs and passes that sum through its
 * four all-passes in series, and the result is mixed back with the dry signal. All lines share one
 * allocation, cut into slots sized for 192 kHz, while the lengths in use follow the sample rate.
 */
#include "synth_a/engine/effects/Reverb.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "synth_a/engine/Denormal.h"
#include "synth_a/engine/BlockSize.h"
#include "../SampleLine.h"

namespace synth_a {

const int kReverbCombLengths[kReverbCombs] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617,
                                              1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640};
const int kReverbAllPassLengths[kReverbAllPasses] = {556, 441, 341, 225, 579, 464, 364, 248};

namespace {

constexpr int kCombsPerSide = kReverbCombs / 2;
constexpr int kAllPassesPerSide = kReverbAllPasses / 2;
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;

int longestLength(int length44k) { return reverbLengthAt(length44k, kReverbLongestRate); }

// This is the sample count of the single allocation, with every line at its 192 kHz length, so the
// same count serves allocating, clearing and freeing.
int totalLength() {
    int total = 0;
    for (int length : kReverbCombLengths) total += longestLength(length);
    for (int length : kReverbAllPassLengths) total += longestLength(length);
    return total;
}

// A group of combs of one side over the block, adding their outputs to sum in
// comb order. The combs are independent of each other, so running a few side
// by side (their damping recursions overlap) gives the same sums, in the same
// order, as running all eight per sample.
constexpr int kCombGroup = 4;

void runCombGroup(ReverbLines& lines, ReverbUnit& u, int first, const ReverbBlock& s,
                  const float* input, float* sum, int n) {
    float* line[kCombGroup];
    int length[kCombGroup], pos[kCombGroup];
    float store[kCombGroup];
    for (int g = 0; g < kCombGroup; ++g) {
        line[g] = lines.combs[first + g];
        length[g] = lines.combLengths[first + g];
        // A position left beyond a line shortened by a sample-rate change restarts.
        pos[g] = u.combPositions[first + g] < length[g] ? u.combPositions[first + g] : 0;
        store[g] = u.combStores[first + g];
    }
    for (int i = 0; i < n; ++i) {
        float acc = sum[i];
        for (int g = 0; g < kCombGroup; ++g) {
            // A comb reads its oldest sample and low-passes it into store, with damp2 weighting
            // the new sample and damp1 the old store. It then writes input plus store·feedback
            // back into the same slot, so the delay equals the line length.
            const float out = flushDenormal(line[g][pos[g]]);
            store[g] = flushDenormal(out * s.damp2 + store[g] * s.damp1);
            line[g][pos[g]] = input[i] + store[g] * s.feedback;
            if (++pos[g] >= length[g]) pos[g] = 0;
            acc += out;
        }
        sum[i] = acc;
    }
    for (int g = 0; g < kCombGroup; ++g) {
        u.combPositions[first + g] = pos[g];
        u.combStores[first + g] = store[g];
    }
}

void runAllPass(float* line, int length, int& position, float* io, int n) {
    int pos = position < length ? position : 0;
    for (int i = 0; i < n; ++i) {
        const float in = io[i];
        const float b = flushDenormal(line[pos]);
        line[pos] = b * kAllPassFeedback + in;
        io[i] = b - in;
        if (++pos >= length) pos = 0;
    }
    position = pos;
}

// side 0 left, 1 right: its combs into sum, then its all-passes in order.
void runSide(ReverbLines& lines, ReverbUnit& u, int side, const ReverbBlock& s,
             const float* input, float* sum, int n) {
    // The combs add into sum, so it has to start at zero for each range.
    std::memset(sum, 0, sizeof(float) * n);
    // Stepping by kCombGroup covers a side's eight combs in two groups of four; this depends on
    // kCombsPerSide being a multiple of kCombGroup.
    for (int c = side * kCombsPerSide; c < (side + 1) * kCombsPerSide; c += kCombGroup)
        runCombGroup(lines, u, c, s, input, sum, n);
    for (int a = side * kAllPassesPerSide; a < (side + 1) * kAllPassesPerSide; ++a)
        runAllPass(lines.allPasses[a], lines.allPassLengths[a], u.allPassPositions[a], sum, n);
}

}  // namespace

int reverbLengthAt(int length44k, int sampleRate) {
    const int64_t rate = std::clamp(sampleRate, 1, kReverbLongestRate);
    // The length is rounded to the nearest sample and is never below 1. At 48 kHz a 1116-sample
    // comb gives (1116·48000 + 22050)/44100 = 1215; rates above 192 kHz get the 192 kHz length,
    // which is what the slots hold.
    return static_cast<int>(std::max<int64_t>(1, (length44k * rate + 22050) / 44100));
}

void createReverbLines(ReverbLines& lines) {
    lines.storage = allocateSampleLine(totalLength());
    float* next = lines.storage;
    // The lines are laid back to back, combs first, each at its longest length, so a later rate
    // change only changes the lengths in use.
    for (int c = 0; c < kReverbCombs; ++c) {
        lines.combs[c] = next;
        next += longestLength(kReverbCombLengths[c]);
    }
    for (int a = 0; a < kReverbAllPasses; ++a) {
        lines.allPasses[a] = next;
        next += longestLength(kReverbAllPassLengths[a]);
    }
    sizeReverbLines(lines, 44100);
}

void sizeReverbLines(ReverbLines& lines, int sampleRate) {
    for (int c = 0; c < kReverbCombs; ++c)
        lines.combLengths[c] = reverbLengthAt(kReverbCombLengths[c], sampleRate);
    for (int a = 0; a < kReverbAllPasses; ++a)
        lines.allPassLengths[a] = reverbLengthAt(kReverbAllPassLengths[a], sampleRate);
}

void clearReverbLines(ReverbLines& lines) {
    // Does nothing when storage is null, that is, before creation or after freeing.
    if (lines.storage) std::memset(lines.storage, 0, sizeof(float) * totalLength());
}

void freeReverbLines(ReverbLines& lines) {
    freeSampleLine(lines.storage, totalLength());
    lines = ReverbLines{};
}

ReverbBlock startReverb(const ParameterSet& p) {
    const float damp1 = p.real(param::ReverbDamp) * 0.4f;
    const float wet = p.real(param::ReverbWet) * 3.f;
    const float width = p.real(param::ReverbWidth);
    // Room 0 gives feedback 0.7 and room 1 gives 0.98. Width 1 gives wet1 = wet and wet2 = 0,
    // keeping the sides apart; width 0 gives wet/2 to both, so both sides get the same mix.
    return {p.real(param::ReverbRoom) * 0.28f + 0.7f, damp1, 1.f - damp1,
            wet * (width / 2.f + 0.5f), wet * (1.f - width) / 2.f, p.real(param::ReverbDry) * 2.f};
}

void runReverbRange(ReverbLines& lines, ReverbUnit& u, const ReverbBlock& b, float* left,
                    float* right, int from, int to) {
    // n must not exceed kBlockSize, because the input and the sums live in stack arrays of that
    // size.
    const int n = to - from;
    left += from;
    right += from;
    float input[kBlockSize] = {}, sumL[kBlockSize], sumR[kBlockSize];
    for (int i = 0; i < n; ++i) input[i] = (left[i] + right[i]) * kInputGain;
    runSide(lines, u, 0, b, input, sumL, n);
    runSide(lines, u, 1, b, input, sumR, n);
    for (int i = 0; i < n; ++i) {
        // Both inputs are saved before the writes because left and right are the block buffers
        // themselves. Each side takes its own sum through wet1 and the other side's through wet2.
        const float xl = left[i], xr = right[i];
        left[i] = xl * b.dry + sumL[i] * b.wet1 + sumR[i] * b.wet2;
        right[i] = xr * b.dry + sumR[i] * b.wet1 + sumL[i] * b.wet2;
    }
}

void runReverb(ReverbLines& lines, ReverbUnit& u, const ParameterSet& p, float* left,
               float* right) {
    runReverbRange(lines, u, startReverb(p), left, right, 0, kBlockSize);
}

}  // namespace synth_a
