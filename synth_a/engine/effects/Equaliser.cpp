#include "synth_a/engine/effects/Equaliser.h"

#include <cmath>

#include "synth_a/engine/Denormal.h"
#include "synth_a/engine/BlockSize.h"

namespace synth_a {

const float kEqualiserFrequencies[kEqualiserBands] = {100.f, 1000.f, 4000.f, 8000.f, 12000.f};

namespace {

constexpr float kTwoPi = 6.283185307179586f;

// Peaking form with A = 10^(gain/20) and the shelf-slope bandwidth of slope 1.
void setCoefficients(EqualiserBand& band, float gainDb, float frequency, unsigned sampleRate) {
    const float A = std::sqrt(std::pow(10.f, gainDb / 10.f));
    const float w0 = kTwoPi * frequency / static_cast<float>(sampleRate);
    const float s = std::sin(w0), k = std::cos(w0);
    const float alpha = s * 0.5f * std::sqrt(2.f);
    const float a0 = 1.f + alpha / A;
    band.b0 = (1.f + alpha * A) / a0;
    band.b1 = (-2.f * k) / a0;
    band.b2 = (1.f - alpha * A) / a0;
    band.a1 = (-2.f * k) / a0;
    band.a2 = (1.f - alpha / A) / a0;
}

// One band of one side: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct Section {
    float b0, b1, b2, a1, a2;
    float x1, x2, y1, y2;

    float step(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Section sectionFor(const EqualiserBand& band, const BiquadMemory& m) {
    return {band.b0, band.b1, band.b2, band.a1, band.a2, m.x1, m.x2, m.y1, m.y2};
}

BiquadMemory flushedMemory(const Section& s) {
    return {flushDenormal(s.x1), flushDenormal(s.x2), flushDenormal(s.y1), flushDenormal(s.y2)};
}

// All active bands of both sides per sample, so that the recursions of the ten
// sections overlap instead of waiting on each other; each section still sees
// the same inputs in the same order as running the bands one after another.
template <int N>
void runSections(Section (&left)[kEqualiserBands], Section (&right)[kEqualiserBands], float* l,
                 float* r, int from, int to) {
    for (int i = from; i < to; ++i) {
        float xl = l[i], xr = r[i];
        for (int b = 0; b < N; ++b) {
            xl = left[b].step(xl);
            xr = right[b].step(xr);
        }
        l[i] = xl;
        r[i] = xr;
    }
}

// A centre at or above half the sample rate turns the peaking section unstable
// (its poles leave the unit circle); such a band passes the signal unchanged.
bool bandRuns(int band, int sampleRate) {
    return 2.f * kEqualiserFrequencies[band] < static_cast<float>(static_cast<unsigned>(sampleRate));
}

}  // namespace

void resetEqualiserState(EqualiserState& eq) { eq = EqualiserState{}; }

void startEqualiser(EqualiserState& eq, const ParameterSet& p, int sampleRate) {
    for (int b = 0; b < kEqualiserBands; ++b)
        if (bandRuns(b, sampleRate))
            setCoefficients(eq.bands[b], p.real(param::Eq100 + b), kEqualiserFrequencies[b],
                            static_cast<unsigned>(sampleRate));
}

void runEqualiserRange(EqualiserState& eq, int sampleRate, float* left, float* right, int from,
                       int to) {
    Section sectionsL[kEqualiserBands], sectionsR[kEqualiserBands];
    int active[kEqualiserBands];
    int count = 0;
    for (int b = 0; b < kEqualiserBands; ++b) {
        if (!bandRuns(b, sampleRate)) continue;
        EqualiserBand& band = eq.bands[b];
        sectionsL[count] = sectionFor(band, band.left);
        sectionsR[count] = sectionFor(band, band.right);
        active[count++] = b;
    }
    switch (count) {
        case 5: runSections<5>(sectionsL, sectionsR, left, right, from, to); break;
        case 4: runSections<4>(sectionsL, sectionsR, left, right, from, to); break;
        case 3: runSections<3>(sectionsL, sectionsR, left, right, from, to); break;
        case 2: runSections<2>(sectionsL, sectionsR, left, right, from, to); break;
        case 1: runSections<1>(sectionsL, sectionsR, left, right, from, to); break;
        default: return;
    }
    // Mid-block the memories are kept as they are; the block end flushes them.
    for (int k = 0; k < count; ++k) {
        EqualiserBand& band = eq.bands[active[k]];
        band.left = {sectionsL[k].x1, sectionsL[k].x2, sectionsL[k].y1, sectionsL[k].y2};
        band.right = {sectionsR[k].x1, sectionsR[k].x2, sectionsR[k].y1, sectionsR[k].y2};
    }
}

void finishEqualiser(EqualiserState& eq, int sampleRate) {
    for (int b = 0; b < kEqualiserBands; ++b) {
        if (!bandRuns(b, sampleRate)) continue;
        EqualiserBand& band = eq.bands[b];
        band.left = flushedMemory(sectionFor(band, band.left));
        band.right = flushedMemory(sectionFor(band, band.right));
    }
}

void runEqualiser(EqualiserState& eq, const ParameterSet& p, int sampleRate, float* left,
                  float* right) {
    startEqualiser(eq, p, sampleRate);
    runEqualiserRange(eq, sampleRate, left, right, 0, kBlockSize);
    finishEqualiser(eq, sampleRate);
}

}  // namespace synth_a
