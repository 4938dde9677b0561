#include "Oscillator.h"

#include <algorithm>
#include <cmath>

#include "Denormal.h"

namespace synth_a {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoOverPi = 0.63661975f;
constexpr float kDriveCeiling = 1e30f;
constexpr int kMiddleC = 60;

// ---- waveforms; phase in [0, 2pi) (the index masks keep a rounding overshoot
// at the end of a cycle inside the table) ----

struct SineWave {
    const float* table;
    float operator()(float phi) const {
        return table[static_cast<int>(phi * 4096.f / kTwoPi) & (kSineSize - 1)];
    }
};
struct SawUpWave {
    float operator()(float phi) const { return phi / kPi - 1.f; }
};
struct SawDownWave {
    float operator()(float phi) const { return 1.f - phi / kPi; }
};
struct PulseWave {
    float threshold;
    float operator()(float phi) const { return threshold > phi ? 1.f : -1.f; }
};
struct TriangleWave {
    float operator()(float phi) const {
        const float rising = phi * kTwoOverPi;
        const float falling = 1.f - (phi - kHalfPi) * kTwoOverPi;
        const float last = (phi - 3.f * kHalfPi) * kTwoOverPi - 1.f;
        return phi < kHalfPi ? rising : (phi < 3.f * kHalfPi ? falling : last);
    }
};
struct TableWave {
    const float* frame;
    float operator()(float phi) const {
        return frame[static_cast<int>(phi * 2047.f / kTwoPi) & (kWavetableLength - 1)];
    }
};

float clip(float x) { return std::min(std::max(x, -1.f), 1.f); }

// fmod(phase, 2pi), brought into [0, 2pi). Below 4pi a single subtraction is
// exact (and equal to fmod), so the common case at a wrap costs no fmod; a
// negative phase, which a strong negative frequency modulation can give, is
// brought back into [0, 2pi) so the table index stays in range.
float wrapPhase(float phase) {
    if (phase >= kTwoPi) return phase < 2.f * kTwoPi ? phase - kTwoPi : std::fmod(phase, kTwoPi);
    if (phase < 0.f) {
        phase = std::fmod(phase, kTwoPi);
        if (phase < 0.f) phase += kTwoPi;
    }
    return phase;
}

struct Ramp {
    float a;
    float step;
};

// A side in the middle of its block: where its phase, its amplitude ramp and
// (ring modulation) its drive have got to.
struct SideRun {
    float phase;
    Ramp ramp;
    float drive;
};

// ---- per-sample loops: settings are fixed for the run, no branches on them ----

template <class Wave>
void accumulateRun(float* buf, int n, float& phase, float inc, Ramp& r, float drive, Wave wave) {
    float ph = phase, a = r.a;
    const float step = r.step;
    for (int i = 0; i < n; ++i) {
        buf[i] = clip(drive * (buf[i] + wave(ph))) * a;
        a += step;
        ph += inc;
    }
    phase = ph;
    r.a = a;
}

template <class Wave>
void ringRun(float* buf, int n, float& phase, float inc, Ramp& r, float drive, Wave wave) {
    float ph = phase, a = r.a;
    const float step = r.step;
    for (int i = 0; i < n; ++i) {
        buf[i] = clip(drive * buf[i] * wave(ph)) * a;
        a += step;
        ph += inc;
    }
    phase = ph;
    r.a = a;
}

// Accumulate and ring modulation: the run is cut where the phase reaches 2pi,
// so the inner loop needs no wrap. Ring modulation squares its drive at each
// wrap (the first segment of every block uses Drive itself).
template <bool Ring, class Wave>
void renderSegments(float* buf, int n, SideRun& run, float inc, Wave wave) {
    float phase = wrapPhase(run.phase);
    int done = 0;
    while (done < n) {
        const int left = n - done;
        const float toWrap = (kTwoPi - phase) / inc;
        const int length = toWrap >= static_cast<float>(left) ? left
                                                               : std::max(1, static_cast<int>(std::ceil(toWrap)));
        if constexpr (Ring) ringRun(buf + done, length, phase, inc, run.ramp, run.drive, wave);
        else accumulateRun(buf + done, length, phase, inc, run.ramp, run.drive, wave);
        done += length;
        phase = wrapPhase(phase);
        // Squaring after many wraps (a high oscillator) would overflow to inf,
        // and inf x 0 is NaN; past 1e30 the clip gives the same result anyway.
        if constexpr (Ring)
            if (length < left) run.drive = std::min(run.drive * run.drive, kDriveCeiling);
    }
    run.phase = phase;
}

// Frequency modulation: the incoming signal both multiplies the wave and
// bends its phase.
template <class Wave>
void renderFm(float* buf, int n, SideRun& run, float inc, float fm, Wave wave) {
    const float drive2 = run.drive * run.drive;
    float a = run.ramp.a, phase = run.phase;
    for (int i = 0; i < n; ++i) {
        const float x = buf[i];
        buf[i] = clip(drive2 * x * wave(phase)) * a;
        a += run.ramp.step;
        phase = wrapPhase(phase + (x * fm + 1.f) * inc);
    }
    run.ramp.a = a;
    run.phase = phase;
}

template <class Wave>
void renderCombined(int combine, float* buf, int n, SideRun& run, float inc, float fm, Wave wave) {
    if (combine == 1) renderSegments<true>(buf, n, run, inc, wave);
    else if (combine == 2) renderFm(buf, n, run, inc, fm, wave);
    else renderSegments<false>(buf, n, run, inc, wave);
}

SideRun startSide(float phase, float previousAmp, float newAmp, float drive) {
    const float a = flushDenormal(previousAmp);
    return {phase, Ramp{a, flushDenormal((newAmp - a) / static_cast<float>(kBlockSize))}, drive};
}

// n samples of one side at one frequency; the run carries on from where the
// previous call left it.
void renderRun(const OscillatorSettings& s, const LookupTables& t, int sampleRate, float frequency,
               float threshold, SideRun& run, float* buf, int n) {
    if (!(frequency != 0.f)) {
        run.ramp.a += run.ramp.step * static_cast<float>(n);
        return;
    }
    const float inc = kTwoPi / static_cast<float>(sampleRate) * 0.5f * frequency;
    const float fm = s.fmStrength * s.fmStrength;
    switch (s.waveform) {
    case 1: return renderCombined(s.combine, buf, n, run, inc, fm, SineWave{t.sine});
    case 2: return renderCombined(s.combine, buf, n, run, inc, fm, SawUpWave{});
    case 3: return renderCombined(s.combine, buf, n, run, inc, fm, SawDownWave{});
    case 4: return renderCombined(s.combine, buf, n, run, inc, fm, PulseWave{threshold});
    case 5: return renderCombined(s.combine, buf, n, run, inc, fm, TriangleWave{});
    default: {
        const int set = std::clamp(s.waveform - 6, 0, kWavetableSets - 1);
        const int frame =
            std::clamp(static_cast<int>(threshold * 63.f / kTwoPi), 0, kWavetableFrames - 1);
        return renderCombined(s.combine, buf, n, run, inc, fm, TableWave{t.wavetables[set][frame]});
    }
    }
}

// While the pitch moves (bend, vibrato) the block is played in short slices,
// each at the frequency of its middle, so the pitch glides instead of
// stepping once per block.
constexpr int kSweepSlices = 8;
constexpr int kSliceLength = kBlockSize / kSweepSlices;

float renderSweptSide(const OscillatorSettings& s, const OscillatorVoice& v, bool rightSide,
                      double detune, float threshold, float phase, float previousAmp,
                      float newAmp, float* buf) {
    if (s.waveform == 0) return phase;
    SideRun run = startSide(phase, previousAmp, newAmp, s.drive);
    for (int j = 0; j < kSweepSlices; ++j) {
        const float position = (static_cast<float>(j) + 0.5f) / static_cast<float>(kSweepSlices);
        const float factor = v.pitchStart + (v.pitchEnd - v.pitchStart) * position;
        const float frequency = sideFrequency(s, v, rightSide, detune, factor);
        renderRun(s, *v.tables, v.sampleRate, frequency, threshold, run, buf + j * kSliceLength,
                  kSliceLength);
    }
    return run.phase;
}

bool active(const OscillatorSettings& s, const OscillatorVoice& v, const OscillatorState& st) {
    if (s.waveform == 0) return false;
    if (s.ampEnv != 0 && v.modulation->envelopeRunning(s.ampEnv)) return true;
    if (s.ampEnv == 0 && v.gate) return true;
    return st.leftAmp != 0.f || st.rightAmp != 0.f;
}

float sideAmplitude(const OscillatorSettings& s, const OscillatorVoice& v, float gain) {
    const Modulation& m = *v.modulation;
    if (s.ampEnv != 0 && !m.envelopeRunning(s.ampEnv)) return 0.f;
    if (s.ampEnv == 0 && !v.gate) return 0.f;
    const float amplitude =
        std::clamp(s.amplitude * m.envelopeFactor(s.ampEnv) * m.lfoUnipolar(s.ampLfo), 0.f, 1.f);
    return gain * amplitude * v.velocity;
}

void renderCopy(OscillatorState& st, const OscillatorSettings& s, const OscillatorVoice& v,
                double detune, double spread, float* left, float* right) {
    const LookupTables& t = *v.tables;
    for (int side = 0; side < 2; ++side) {
        const bool rightSide = side == 1;
        const double sideDetune = rightSide ? -detune : detune;
        st.frequency = sideFrequency(s, v, rightSide, sideDetune, v.pitchEnd);
        st.threshold = sideThreshold(s, v.pwmTimer[side]);
        st.newAmp = sideAmplitude(s, v, sideGain(s, v, rightSide, rightSide ? -spread : spread));
        st.phase = rightSide ? st.rightPhase : st.leftPhase;
        const float previous = rightSide ? st.rightAmp : st.leftAmp;
        float* buffer = rightSide ? right : left;
        st.phase = v.pitchStart == v.pitchEnd
                       ? renderSide(s, t, v.sampleRate, st.frequency, st.threshold, st.phase,
                                    previous, st.newAmp, buffer)
                       : renderSweptSide(s, v, rightSide, sideDetune, st.threshold, st.phase,
                                         previous, st.newAmp, buffer);
        (rightSide ? st.rightPhase : st.leftPhase) = st.phase;
        (rightSide ? st.rightAmp : st.leftAmp) = st.newAmp;
    }
}

}  // namespace

OscillatorSettings readOscillatorSettings(const ParameterSet& p, int k) {
    using namespace param;
    OscillatorSettings s;
    s.combine = p.integer(osc(k, OscCombine));
    s.waveform = p.integer(osc(k, OscWaveform));
    s.ampLfo = p.integer(osc(k, OscAmpLfo));
    s.ampEnv = p.integer(osc(k, OscAmpEnv));
    s.pitchLfo = p.integer(osc(k, OscPitchLfo));
    s.pitchEnv = p.integer(osc(k, OscPitchEnv));
    s.octave = p.integer(osc(k, OscOctave));
    s.semitone = p.integer(osc(k, OscSemitone));
    s.panLaw = p.integer(osc(k, OscPanLaw));
    s.panLfo = p.integer(osc(k, OscPanLfo));
    s.panEnv = p.integer(osc(k, OscPanEnv));
    s.drive = p.real(osc(k, OscDrive));
    s.pulseWidth = p.real(osc(k, OscPulseWidth));
    s.pwmRate = p.real(osc(k, OscPwmRate));
    s.phaseLeft = p.real(osc(k, OscPhaseLeft));
    s.phaseRight = p.real(osc(k, OscPhaseRight));
    s.fmStrength = p.real(osc(k, OscFmStrength));
    s.amplitude = p.real(osc(k, OscAmplitude));
    s.pitch = p.real(osc(k, OscPitch));
    s.detuneLeft = p.real(osc(k, OscDetuneLeft));
    s.detuneRight = p.real(osc(k, OscDetuneRight));
    s.pan = p.real(osc(k, OscPan));
    s.keyTracking = p.real(osc(k, OscKeyTrack));
    return s;
}

UnisonSettings readUnisonSettings(const ParameterSet& p) {
    return {std::clamp(p.integer(param::UnisonCount), 1, kMaxUnison), p.real(param::UnisonDetune),
            p.real(param::UnisonSpread)};
}

float keyTrackedFrequency(float frequency, float keyTracking, const LookupTables& tables) {
    if (keyTracking == 1.f) return frequency;
    const float middleC = noteFrequency(tables, kMiddleC);
    return middleC * std::pow(frequency / middleC, keyTracking);
}

float sideFrequency(const OscillatorSettings& s, const OscillatorVoice& v, bool rightSide,
                    double unisonDetune, float pitchFactor) {
    const Modulation& m = *v.modulation;
    float base = s.pitch == 0.f
                     ? keyTrackedFrequency(v.frequency, s.keyTracking, *v.tables) * pitchFactor
                     : s.pitch * s.pitch;
    base = base * m.envelopeFactor(s.pitchEnv) * m.lfoUnipolar(s.pitchLfo);
    // The semitone term is added to the octave factor, not put in the exponent.
    base = base * (std::ldexp(1.f, s.octave) + static_cast<float>(s.semitone) / 12.f);
    if (base < 0.f) base = 0.f;
    const float det = rightSide ? s.detuneRight : s.detuneLeft;
    const float d = std::clamp(
        static_cast<float>(det * det * det * 64.f + unisonDetune * 16.0), -64.f, 64.f);
    return base * (1.f + d / 768.f);
}

float sideGain(const OscillatorSettings& s, const OscillatorVoice& v, bool rightSide,
               double unisonSpread) {
    const Modulation& m = *v.modulation;
    const float pan =
        std::clamp(s.pan * m.envelopeFactor(s.panEnv) * m.lfoBipolar(s.panLfo), 0.f, 1.f);
    // unisonSpread arrives negated for the right side.
    const float p = std::clamp(static_cast<float>(pan + unisonSpread * 0.25), 0.f, 1.f);
    const float linear = rightSide ? p : 1.f - p;
    return s.panLaw == 1 ? tableSqrt(*v.tables, linear) : linear;
}

float sideThreshold(const OscillatorSettings& s, float pwmTimer) {
    if (s.pwmRate * s.pwmRate == 0.f) return kTwoPi * s.pulseWidth;
    return std::sin(std::fmod(kTwoPi * pwmTimer * s.pwmRate, kTwoPi)) * kPi * 0.95f + kPi;
}

float renderSide(const OscillatorSettings& s, const LookupTables& t, int sampleRate,
                 float frequency, float threshold, float phase, float previousAmp, float newAmp,
                 float* buf) {
    if (s.waveform == 0) return phase;
    SideRun run = startSide(phase, previousAmp, newAmp, s.drive);
    if (!(frequency != 0.f)) return phase;
    renderRun(s, t, sampleRate, frequency, threshold, run, buf, kBlockSize);
    return run.phase;
}

int renderOscillators(OscillatorState (&states)[kOscillatorStates],
                      const OscillatorSettings (&settings)[kOscillatorCount],
                      const UnisonSettings& unison, const OscillatorVoice& voice, float* left,
                      float* right) {
    int sounding = 0;
    const int count = unison.count;
    for (int u = 0; u < count; ++u) {
        const double spread = (static_cast<double>(unison.spread) / count) * u;
        const double detune = u * (static_cast<double>(unison.detune) / count);
        for (int k = 0; k < kOscillatorCount; ++k) {
            OscillatorState& st = states[3 * u + k];
            if (!active(settings[k], voice, st)) continue;
            renderCopy(st, settings[k], voice, detune, spread, left, right);
            sounding += 2;
        }
    }
    return sounding;
}

}  // namespace synth_a
