/*
 * Turns a filter's parameters and a voice's modulation into a design, turns the design into biquad
 * coefficients, and runs the recursion over stereo buffers. designFromParameters looks up the
 * parameter indices for the filter type, scales the squared base frequency by the wheel, envelope
 * and LFO, and adds the wheel to the resonance. updateBiquad limits frequency and resonance and
 * stores coefficients divided by a0 in BiquadState. runBiquad and addBiquad then read and update
 * the state's eight memories, which persist between calls, so that is how a block can be run in
 * pieces. clearBiquadMemories resets those memories and leaves the coefficients alone.
 */
#include "synth_a/engine/Biquad.h"

#include <algorithm>
#include <cmath>

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/ChannelExpression.h"
#include "synth_a/engine/Denormal.h"

namespace synth_a {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfLn2 = 0.34657359f;  // ln 2 / 2

// Indices into the ParameterSet; -1 marks a parameter that the filter type does not have.
struct Params {
    int on, frequency, resonance, gain, frequencyLfo, frequencyEnv, resonanceLfo, resonanceEnv,
        wheelFrequency, wheelResonance;
};

Params parameterIndices(FilterType type) {
    using namespace param;
    switch (type) {
    case FilterType::LowPass:
        return {LowPassOn,           LowPassCutoff,       LowPassResonance, -1,
                LowPassCutoffLfo,    LowPassCutoffEnv,    LowPassResonanceLfo, LowPassResonanceEnv,
                ModLowPassCutoff,    ModLowPassResonance};
    case FilterType::HighPass:
        return {HighPassOn,        HighPassCutoff,       HighPassResonance,    -1,
                HighPassCutoffLfo, HighPassCutoffEnv,    HighPassResonanceLfo, HighPassResonanceEnv,
                ModHighPassCutoff, ModHighPassResonance};
    case FilterType::BandPass:
        return {BandPassOn, BandPassFrequency, BandPassQ, BandPassGain, BandPassFrequencyLfo,
                BandPassFrequencyEnv, -1, -1, ModBandPassFrequency, ModBandPassQ};
    // Notch and any other type, AllPass included, take the notch indices.
    default:
        return {NotchOn,           NotchFrequency,    NotchQ, -1, NotchFrequencyLfo,
                NotchFrequencyEnv, -1,                -1,     ModNotchFrequency, ModNotchQ};
    }
}

// One channel of the direct-form-I recursion. Left and right run in the same loop
// so their dependency chains overlap.
struct Channel {
    float x1, x2, y1, y2;
    // Output = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, with a0 already divided out; then the history
    // shifts by one sample.
    float step(const BiquadState& c, float x) {
        float y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        y = flushTiny(y);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Add chooses summing into or overwriting the output. Each input sample is read before its output
// is written, so in-place use works; the memories are written back at the end.
template <bool Add>
void process(BiquadState& s, const float* inL, const float* inR, float* outL, float* outR,
             int n) {
    Channel l{s.x1L, s.x2L, s.y1L, s.y2L};
    Channel r{s.x1R, s.x2R, s.y1R, s.y2R};
    const BiquadState c = s;  // coefficients in registers
    for (int i = 0; i < n; ++i) {
        const float yl = l.step(c, inL[i]);
        const float yr = r.step(c, inR[i]);
        if constexpr (Add) {
            outL[i] += yl;
            outR[i] += yr;
        } else {
            outL[i] = yl;
            outR[i] = yr;
        }
    }
    s.x1L = l.x1, s.x2L = l.x2, s.y1L = l.y1, s.y2L = l.y2;
    s.x1R = r.x1, s.x2R = r.x2, s.y1R = r.y1, s.y2R = r.y2;
}

}  // namespace

// The coefficients and frequency are kept, so the filter restarts from silence with its current
// settings.
void clearBiquadMemories(BiquadState& s) {
    s.x1R = s.x2R = s.y1R = s.y2R = 0.f;
    s.x1L = s.x2L = s.y1L = s.y2L = 0.f;
}

BiquadDesign designFromParameters(FilterType type, const ParameterSet& p, const Modulation& m,
                                  float wheel) {
    const Params ix = parameterIndices(type);
    const float base = p.real(ix.frequency);
    // The parameter is squared into Hz, so 100 gives 10000 Hz.
    float f = base * base;
    // The wheel acts before the envelope and LFO, like a hand on the knob; at
    // rest (or with an amount of 0) it leaves the design untouched.
    const float wheelOctaves = wheel * p.real(ix.wheelFrequency) * kWheelCutoffOctaves;
    // Wheel 0.5 with amount 1 gives 1.5 octaves, which multiplies f by about 2.83.
    if (wheelOctaves != 0.f) f = f * std::exp2(wheelOctaves);
    f = f * m.envelopeFactor(p.integer(ix.frequencyEnv)) * m.lfoUnipolar(p.integer(ix.frequencyLfo));
    float r = p.real(ix.resonance);
    const float wheelResonance = wheel * p.real(ix.wheelResonance) * kWheelResonance;
    if (wheelResonance != 0.f) r = r + wheelResonance;
    // Only low-pass and high-pass have resonance modulation; band-pass and notch keep the
    // wheel-adjusted Q.
    if (ix.resonanceEnv >= 0)
        r = r * m.envelopeFactor(p.integer(ix.resonanceEnv)) *
            m.lfoUnipolar(p.integer(ix.resonanceLfo));
    // Only band-pass reads a gain; 0 dB elsewhere makes P 1 below.
    const float g = ix.gain >= 0 ? p.real(ix.gain) : 0.f;
    return {type, f, r, g};
}

void updateBiquad(BiquadState& s, const BiquadDesign& d, int sampleRate) {
    // The 20 Hz floor; the ceiling just below Nyquist only matters at low sample
    // rates, where a cutoff past Nyquist would make the filter blow up.
    const float nyquistLimit = static_cast<float>(sampleRate) * 0.49f;
    // At 8000 Hz the ceiling is 3920 Hz.
    s.frequency = std::min(std::max(d.frequency, 20.f), nyquistLimit);
    // Resonance 0.8 gives width 0.2.
    s.width = 1.f - std::clamp(d.resonance, 0.05f, 0.95f);
    const float W = s.width;
    // P = sqrt(10^(g/20)); with 0 dB P is 1, so P + 1/P is 2.
    const float P = std::sqrt(std::pow(10.f, d.gainDb / 20.f));
    const float w0 = s.frequency * kTwoPi / static_cast<float>(sampleRate);
    const float sn = std::sin(w0);
    const float k = std::cos(w0);
    float alpha;
    // For P 1 and W 0.2 the band-pass/notch term is sqrt(2 + 2 * 4) = sqrt(10), about 3.16. The
    // other types treat W as a bandwidth in octaves.
    if (d.type == FilterType::BandPass || d.type == FilterType::Notch)
        alpha = sn * 0.5f * std::sqrt((P + 1.f / P) * (1.f / W - 1.f) + 2.f);
    else
        alpha = sn * std::sinh(kHalfLn2 * W * w0 / sn);

    // Only the numerators depend on the type; a0, a1 and a2 are shared.
    switch (d.type) {
    case FilterType::LowPass:
        s.b0 = s.b2 = (1.f - k) / 2.f;
        s.b1 = 1.f - k;
        break;
    case FilterType::HighPass:
        s.b0 = s.b2 = (1.f + k) / 2.f;
        s.b1 = -(1.f + k);
        break;
    case FilterType::BandPass:
        s.b0 = sn / 2.f;
        s.b1 = 0.f;
        s.b2 = -sn / 2.f;
        break;
    case FilterType::Notch:
        s.b0 = 1.f;
        s.b1 = -2.f * k;
        s.b2 = 1.f;
        break;
    case FilterType::AllPass:
        s.b0 = 1.f - alpha;
        s.b1 = -2.f * k;
        s.b2 = 1.f + alpha;
        break;
    }
    s.a0 = 1.f + alpha;
    s.a1 = -2.f * k;
    s.a2 = 1.f - alpha;
    // After this, step treats a0 as 1; s.a0 keeps the undivided value.
    s.b0 /= s.a0;
    s.b1 /= s.a0;
    s.b2 /= s.a0;
    s.a1 /= s.a0;
    s.a2 /= s.a0;
}

// The same buffers serve as input and output.
void runBiquad(BiquadState& s, float* left, float* right, int count) {
    process<false>(s, left, right, left, right, count);
}

// The inputs are left untouched and the filtered signal is summed onto left/right, so filters can
// run in parallel.
void addBiquad(BiquadState& s, const float* inLeft, const float* inRight, float* left,
               float* right, int count) {
    process<true>(s, inLeft, inRight, left, right, count);
}

}  // namespace synth_a
