/*
 * Fills the eight wavetable sets frame by frame. For sets 1 to 4, a recipe writes a sparse
 * harmonic spectrum for frame f. synthesise turns that spectrum into samples by summing cosines
 * from a shared table, then clamps set 4 to [0, 1] and the others to [-1, 1]. Sets 5 to 8 start
 * from a sawtooth (sets 5 and 7) or a square (sets 6 and 8). Each is thickened by in-place shifted
 * additions whose offsets grow with f, then normalised to a peak of 1.
 */
#include "synth_a/engine/Wavetables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace synth_a {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kN = kWavetableLength;
constexpr int kMaxHarmonic = 1023;

using Frame = float[kN];

// A sparse spectrum: the recipes set at most a few dozen harmonics, so summing
// cosines from a shared table is cheaper than a transform and exact enough.
struct Spectrum {
    // Indexed by harmonic number, so slot 0 is never set. set() silently drops any harmonic
    // outside 1..kMaxHarmonic.
    std::array<float, kMaxHarmonic + 1> amplitude{};
    void set(int k, float a) {
        if (k >= 1 && k <= kMaxHarmonic) amplitude[k] = a;
    }
};

const std::vector<double>& cosineTable() {
    static const std::vector<double> table = [] {
        std::vector<double> t(kN);
        for (int j = 0; j < kN; ++j) t[j] = std::cos(2.0 * std::numbers::pi * j / kN);
        return t;
    }();
    return table;
}

void synthesise(const Spectrum& spectrum, Frame& frame, float low, float high) {
    const std::vector<double>& cosines = cosineTable();
    // Gathering the non-zero harmonics first means the per-sample loop touches only the few dozen
    // a recipe set.
    int harmonics[kMaxHarmonic];
    int count = 0;
    for (int k = 1; k <= kMaxHarmonic; ++k)
        if (spectrum.amplitude[k] != 0.f) harmonics[count++] = k;
    for (int n = 0; n < kN; ++n) {
        double sum = 0.0;
        for (int i = 0; i < count; ++i) {
            int k = harmonics[i];
            // The mask gives k*n mod kN because kN is a power of two. For example, k=3 and n=1000
            // give 3000 & 2047 = 952.
            sum += spectrum.amplitude[k] * cosines[(k * n) & (kN - 1)];
        }
        frame[n] = std::clamp(static_cast<float>(sum), low, high);
    }
}

// Spreads frames 0..63 over one turn: framePhase(16) is pi/2, and frame 63 stops just short of
// 2*pi.
float framePhase(int f) { return kTwoPi * static_cast<float>(f) / 64.f; }
// Maps [-1, 1] onto [0, 1], so the amplitudes it shapes never go negative.
float half(float x) { return 0.5f + 0.5f * x; }

void spectrumSet1(int f, Spectrum& s) {
    static constexpr float w1[8] = {0.5f, 0.4f, 0.4f, 0.3f, 0.3f, 0.2f, 0.2f, 0.1f};
    static constexpr float w2[8] = {0.3f, 0.2f, 0.2f, 0.1f, 0.1f, 0.f, 0.05f, -0.05f};
    static constexpr float w3[8] = {0.15f, -0.35f, -0.35f, -0.85f, -0.85f, -1.35f, 0.02f, -0.48f};
    const float phi = framePhase(f);
    // r rises from 0 to 63/64, so frame 0 has only harmonics 1 to 8 and the upper bands fade in
    // over the frames.
    const float r = static_cast<float>(f) / 64.f;
    for (int h = 1; h <= 8; ++h) {
        const float m = 0.1f * static_cast<float>(h - 1);
        s.set(h, (1.f - m) * half(std::sin((1.f + m) * phi)));
        s.set(h + 9, w1[h - 1] * r * half(std::cos((2.0f + m) * phi)));
        s.set(h + 17, w2[h - 1] * r * half(std::sin((3.05f + m) * phi)));
        s.set(h + 25, w3[h - 1] * r * half(std::cos((4.05f + m) * phi)));
    }
}

void spectrumSet2(int f, Spectrum& s) {
    const float phi = framePhase(f);
    const float r = static_cast<float>(f) / 64.f;
    const float q = 0.7f;
    const float sinePhase = half(std::sin(phi));
    // The harmonics slide with the frame: frame 0 sets 1, 13, 25 and 37, while frame 63 sets 64,
    // 76, 88 and 100.
    s.set(f + 1, half(std::sin(phi + q)) * 3.3f);
    s.set(f + 13, half(std::cos(2.f * phi + q)) * 2.3f * r);
    s.set(f + 25, half(std::sin(3.05f * phi + q)) * 1.3f * static_cast<float>(63 - f) / 64.f);
    s.set(f + 37, half(std::cos(4.05f * phi + q)) * 0.3f * sinePhase);
}

void spectrumSet3(int f, Spectrum& s) {
    static constexpr float w[7] = {0.4f, 0.3f, 0.2f, 0.1f, 0.05f, 0.02f, 0.01f};
    const float phi = framePhase(f);
    // tan is clamped because it diverges near pi/2 and 3*pi/2.
    const float t = half(std::clamp(std::tan(phi), -1.f, 1.f));
    const float d = half(std::sin(phi));
    const float e = half(std::cos(phi));
    s.set(1, 0.5f);
    for (int i = 0; i < 7; ++i) {
        s.set(2 + i, t * w[i]);
        s.set(9 + i, d * w[i]);
        s.set(16 + i, e * w[i]);
    }
}

void spectrumSet4(int f, Spectrum& s) {
    const float phi = framePhase(f);
    s.set(1, half(std::sin(phi)));
    s.set(2, half(std::sin(2.f * phi)) * 0.8f);
    s.set(4, half(std::sin(4.f * phi)) * 0.6f);
    s.set(8, half(std::sin(8.f * phi)) * 0.4f);
    s.set(16, half(std::sin(16.f * phi)) * 0.2f);
    s.set(32, half(std::sin(32.f * phi)) * 0.1f);
}

// One thickening pass: adds a shifted copy of the frame to itself, in place, so
// that once the read position wraps it reads values this pass already changed.
void addShifted(Frame& frame, float weight, int offset) {
    // A read position past the end wraps with % kN. An offset such as 1024+f reads from the other
    // half of the frame.
    for (int n = 0; n < kN; ++n) frame[n] += weight * frame[(n + offset) % kN];
}

void normalise(Frame& frame) {
    float peak = 0.f;
    for (float v : frame) peak = std::max(peak, std::fabs(v));
    // An all-zero frame is left as it is instead of being divided by 0.
    if (peak > 0.f)
        for (float& v : frame) v /= peak;
}

struct Pass {
    float weight;
    int offset;
};

void buildTimeDomainFrame(int set, int f, Frame& frame) {
    const bool sawtooth = set == 5 || set == 7;
    for (int n = 0; n < kN; ++n) {
        // Falls from 1 at n=0 to about -0.999 at n=2047.
        if (sawtooth) frame[n] = 1.f - static_cast<float>(n) / 1024.f;
        else frame[n] = n < kN / 2 ? 1.f : -1.f;
    }
    static constexpr Pass kSet5[] = {{0.7f, 1024}, {0.7f, 512}, {0.7f, 256}, {0.7f, 128}};
    static constexpr Pass kSet7[] = {{1.0f, 1024}, {0.1f, 512}, {0.1f, 256}, {0.1f, 128},
                                     {0.1f, 64},   {0.1f, 32},  {0.1f, 16},  {0.1f, 8}};
    static constexpr Pass kSet8[] = {{1.0f, 1024}, {0.4f, 512}, {0.3f, 256},  {0.3f, 128},
                                     {-0.2f, 64},  {-0.2f, 32}, {-0.1f, 16}, {-0.1f, 8}};
    // Sets 5 and 6 both use the kSet5 passes, because only sets 7 and 8 replace them.
    const Pass* begin = kSet5;
    const Pass* end = kSet5 + 4;
    if (set == 7) begin = kSet7, end = kSet7 + 8;
    if (set == 8) begin = kSet8, end = kSet8 + 8;
    // Each pass shifts further with the frame. Frame 10 of set 5 adds copies at offsets 1034, 522,
    // 266 and 138.
    for (const Pass* p = begin; p != end; ++p) addShifted(frame, p->weight, p->offset + f);
    normalise(frame);
}

}  // namespace

void buildWavetables(float (&sets)[kWavetableSets][kWavetableFrames][kWavetableLength]) {
    using Recipe = void (*)(int, Spectrum&);
    static constexpr Recipe kRecipes[4] = {spectrumSet1, spectrumSet2, spectrumSet3, spectrumSet4};
    for (int set = 1; set <= kWavetableSets; ++set) {
        for (int f = 0; f < kWavetableFrames; ++f) {
            Frame& frame = sets[set - 1][f];
            if (set <= 4) {
                Spectrum spectrum;
                kRecipes[set - 1](f, spectrum);
                // Set 4's floor of 0 keeps its frames non-negative, and its recipe amplitudes are
                // all at least 0.
                synthesise(spectrum, frame, set == 4 ? 0.f : -1.f, 1.f);
            } else {
                buildTimeDomainFrame(set, f, frame);
            }
        }
    }
}

}  // namespace synth_a
