/*
 * Renders a voice's oscillator copies into its left and right block buffers. startOscillatorBlock
 * walks the unison copies and the three oscillators and skips silent ones. It turns each sounding
 * copy into two SideCursors holding phase, amplitude ramp, drive, wave table and per-slice phase
 * steps, and stores the block-end amplitudes in the states at once. renderCursor runs any sample
 * range of a cursor through advanceSide, which chooses per slice between silence, frequency
 * modulation, and wrap-cut stretches for add and ring modulation. finishOscillatorBlock writes the
 * phases back, so start, ranges covering the block, then finish must run in that order.
 */
#include "synth_a/engine/Oscillator.h"

#include <algorithm>
#include <cmath>

#include "synth_a/engine/Denormal.h"
#include "synth_a/engine/OscillatorLanes.h"

namespace synth_a {
namespace {

using namespace wave_constants;
// Upper limit for the squared ring-modulation drive in endStretch.
constexpr float kDriveCeiling = 1e30f;
// MIDI key of middle C, the fixed point of key tracking.
constexpr int kMiddleC = 60;

// ---- waveforms; phase in [0, 2pi) (the index masks keep a rounding overshoot
// at the end of a cycle inside the table) ----

struct SineWave {
    const float* table;
    float operator()(float phi) const {
        // Scales the phase to indices 0..4095, then masks with kSineSize - 1.
        return table[static_cast<int>(phi * 4096.f / kTwoPi) & (kSineSize - 1)];
    }
};
struct SawUpWave {
    // Rises linearly from -1 at phase 0 to just under 1 near 2pi; SawDownWave is its mirror image.
    float operator()(float phi) const { return phi / kPi - 1.f; }
};
struct SawDownWave {
    float operator()(float phi) const { return 1.f - phi / kPi; }
};
struct PulseWave {
    float threshold;
    // Gives +1 while the phase is below the threshold, so threshold/2pi is the duty cycle; a
    // threshold of pi gives a square wave.
    float operator()(float phi) const { return threshold > phi ? 1.f : -1.f; }
};
struct TriangleWave {
    // Three linear pieces: 0 up to 1 over the first quarter, 1 down to -1 over the middle half,
    // and -1 back to 0 over the last quarter. For example, phi = pi gives 1 - (pi/2)(2/pi) = 0.
    float operator()(float phi) const {
        const float rising = phi * kTwoOverPi;
        const float falling = 1.f - (phi - kHalfPi) * kTwoOverPi;
        const float last = (phi - kThreeHalfPi) * kTwoOverPi - 1.f;
        return phi < kHalfPi ? rising : (phi < kThreeHalfPi ? falling : last);
    }
};
struct TableWave {
    const float* frame;
    float operator()(float phi) const {
        return frame[static_cast<int>(phi * 2047.f / kTwoPi) & (kWavetableLength - 1)];
    }
};

// Hard clip to [-1, 1], applied after drive and before amplitude.
float clip(float x) { return std::min(std::max(x, -1.f), 1.f); }

struct Ramp {
    float a;
    float step;
};

// ---- per-sample loops: settings are fixed for the run, no branches on them ----

template <class Wave>
void accumulateRun(float* buf, int n, float& phase, float inc, Ramp& r, float drive, Wave wave) {
    float ph = phase, a = r.a;
    const float step = r.step;
    for (int i = 0; i < n; ++i) {
        // Adds the wave to what earlier oscillators left in the buffer, then drives, clips and
        // scales the sum by the ramped amplitude. The phase is never wrapped here, which is why
        // callers end each run at a wrap.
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
        // Multiplies the buffer by the wave, so over a buffer of zeros this oscillator adds
        // nothing.
        buf[i] = clip(drive * buf[i] * wave(ph)) * a;
        a += step;
        ph += inc;
    }
    phase = ph;
    r.a = a;
}

// Accumulate and ring modulation: each slice is cut where the phase reaches
// 2pi, so the inner loop needs no wrap. A stretch is measured once, when it
// begins, and kept in the cursor, so a render that stops inside it carries on
// with the same cut. Ring modulation squares its drive at each wrap (the first
// stretch of every block uses Drive itself).
template <bool Ring, class Wave>
void renderStretches(SideCursor& c, float* buf, int pos, int stop, int sliceEnd, float inc,
                     Wave wave) {
    // A stretch ends at the next wrap or at the slice end. When stop comes first, the early return
    // keeps stretchEnd so the next call resumes the same stretch.
    while (pos < stop) {
        if (c.stretchEnd < 0) beginStretch(c, pos, sliceEnd, inc);
        const int end = std::min<int>(c.stretchEnd, stop);
        Ramp ramp{c.amp, c.ampStep};
        if constexpr (Ring) ringRun(buf + pos, end - pos, c.phase, inc, ramp, c.drive, wave);
        else accumulateRun(buf + pos, end - pos, c.phase, inc, ramp, c.drive, wave);
        c.amp = ramp.a;
        pos = end;
        if (pos < c.stretchEnd) return;
        endStretch(c);
    }
}

// Frequency modulation: the incoming signal both multiplies the wave and
// bends its phase.
template <class Wave>
void renderFm(SideCursor& c, float* buf, int n, float inc, Wave wave) {
    // Frequency modulation always drives with the square of Drive and never changes it; c.fm is
    // the squared FmStrength. For example, input 0.5 with fm 4 advances the phase by 3 * inc.
    const float drive2 = c.drive * c.drive;
    float a = c.amp, phase = c.phase;
    for (int i = 0; i < n; ++i) {
        const float x = buf[i];
        buf[i] = clip(drive2 * x * wave(phase)) * a;
        a += c.ampStep;
        // The phase is wrapped every sample because the step depends on the input and can be
        // negative.
        phase = wrapPhase(phase + (x * c.fm + 1.f) * inc);
    }
    c.amp = a;
    c.phase = phase;
}

// Samples [from, to) of one side, slice by slice. A slice at frequency 0
// leaves the buffer alone and moves only the amplitude, at its end.
template <class Wave>
void advanceSide(SideCursor& c, float* buf, int from, int to, Wave wave) {
    // With one slice, the whole block is slice 0 at inc[0]; while sweeping, each sweep slice has
    // its own step.
    const bool swept = c.slices != 1;
    const int sliceLength = swept ? kSweepSliceLength : kBlockSize;
    for (int pos = from; pos < to;) {
        const int slice = swept ? pos / kSweepSliceLength : 0;  // a shift, not a division
        const int sliceStart = slice * sliceLength, sliceEnd = sliceStart + sliceLength;
        const int stop = std::min(to, sliceEnd);
        const float inc = c.inc[slice];
        // A silent slice adds its whole amplitude change only once a range reaches the slice end.
        // A render split inside the slice therefore still ends with the same amp.
        if (c.silentSlices & (1u << slice)) {
            if (stop == sliceEnd) c.amp += c.ampStep * static_cast<float>(sliceLength);
        } else if (c.combine == 2) {
            renderFm(c, buf + pos, stop - pos, inc, wave);
        } else {
            // Entering a slice at its first sample rewraps the phase and drops the stretch, since
            // the step may change. A range that starts mid-slice keeps both.
            if (pos == sliceStart) {
                c.phase = wrapPhase(c.phase);
                c.stretchEnd = -1;
            }
            if (c.combine == 1) renderStretches<true>(c, buf, pos, stop, sliceEnd, inc, wave);
            else renderStretches<false>(c, buf, pos, stop, sliceEnd, inc, wave);
        }
        pos = stop;
    }
}

}  // namespace

// fmod(phase, 2pi), brought into [0, 2pi). Below 4pi a single subtraction is
// exact (and equal to fmod), so the common case at a wrap costs no fmod; a
// negative phase, which a strong negative frequency modulation can give, is
// brought back into [0, 2pi) so the table index stays in range.
float wrapPhase(float phase) {
    // For example, 7.0 becomes 7.0 - 2pi, about 0.717, with no fmod.
    if (phase >= kTwoPi) return phase < 2.f * kTwoPi ? phase - kTwoPi : std::fmod(phase, kTwoPi);
    if (phase < 0.f) {
        phase = std::fmod(phase, kTwoPi);
        if (phase < 0.f) phase += kTwoPi;
    }
    return phase;
}

void beginStretch(SideCursor& c, int pos, int sliceEnd, float inc) {
    const int left = sliceEnd - pos;
    // Counts the samples until the phase reaches 2pi at this step. For example, phase 6.0, inc 0.1
    // and 40 samples left give toWrap about 2.83, so the stretch is 3 samples and wraps. The max
    // of 1 makes a phase already at 2pi still advance.
    const float toWrap = (kTwoPi - c.phase) / inc;
    const int length = toWrap >= static_cast<float>(left)
                           ? left
                           : std::max(1, static_cast<int>(std::ceil(toWrap)));
    c.stretchEnd = static_cast<int16_t>(pos + length);
    c.stretchWraps = length < left;
}

void endStretch(SideCursor& c) {
    c.phase = wrapPhase(c.phase);
    // Squaring after many wraps (a high oscillator) would overflow to inf,
    // and inf x 0 is NaN; past 1e30 the clip gives the same result anyway.
    if (c.combine == 1 && c.stretchWraps) c.drive = std::min(c.drive * c.drive, kDriveCeiling);
    c.stretchEnd = -1;
}

// Does the same slice and stretch setup as advanceSide for a caller that runs the stretch loop
// itself. It returns false for FM or a silent slice; otherwise it sets sliceEnd and inc and makes
// sure a stretch is open.
bool enterLaneRun(SideCursor& c, int pos, int& sliceEnd, float& inc) {
    const bool swept = c.slices != 1;
    const int sliceLength = swept ? kSweepSliceLength : kBlockSize;
    const int slice = swept ? pos / kSweepSliceLength : 0;
    if (c.combine == 2 || (c.silentSlices & (1u << slice))) return false;
    const int sliceStart = slice * sliceLength;
    sliceEnd = sliceStart + sliceLength;
    inc = c.inc[slice];
    if (pos == sliceStart) {
        c.phase = wrapPhase(c.phase);
        c.stretchEnd = -1;
    }
    if (c.stretchEnd < 0) beginStretch(c, pos, sliceEnd, inc);
    return true;
}

void renderCursor(SideCursor& c, float* buf, int from, int to) {
    // Chooses the waveform once per range, so each loop is built for one wave. Waveform 0 and
    // values from 6 up fall to the table wave, but startOscillatorBlock and renderSide never pass
    // waveform 0.
    switch (c.waveform) {
    case 1: return advanceSide(c, buf, from, to, SineWave{c.table});
    case 2: return advanceSide(c, buf, from, to, SawUpWave{});
    case 3: return advanceSide(c, buf, from, to, SawDownWave{});
    case 4: return advanceSide(c, buf, from, to, PulseWave{c.threshold});
    case 5: return advanceSide(c, buf, from, to, TriangleWave{});
    default: return advanceSide(c, buf, from, to, TableWave{c.table});
    }
}

namespace {

// Waveforms from 6 up pick a wavetable set, and the threshold picks its frame. For example,
// threshold pi gives frame 31, clamped to kWavetableFrames - 1.
const float* waveTable(const OscillatorSettings& s, const LookupTables& t, float threshold) {
    if (s.waveform == 1) return t.sine;
    if (s.waveform >= 2 && s.waveform <= 5) return nullptr;  // computed waves
    const int set = std::clamp(s.waveform - 6, 0, kWavetableSets - 1);
    const int frame =
        std::clamp(static_cast<int>(threshold * 63.f / kTwoPi), 0, kWavetableFrames - 1);
    return t.wavetables[set][frame];
}

float phaseStep(int sampleRate, float frequency) {
    // Halves the frequency and converts it to radians per sample: 440 at 44100 gives about 0.0313.
    return kTwoPi / static_cast<float>(sampleRate) * 0.5f * frequency;
}

// A side's cursor at the block start, with its amplitude ramping from
// previousAmp to newAmp; the slice frequencies are filled in by the caller.
SideCursor startCursor(const OscillatorSettings& s, const LookupTables& t, float threshold,
                       float phase, float previousAmp, float newAmp) {
    SideCursor c;
    c.phase = phase;
    // Flushing denormals keeps a fading ramp from carrying tiny values through the loop.
    c.amp = flushDenormal(previousAmp);
    c.ampStep = flushDenormal((newAmp - c.amp) / static_cast<float>(kBlockSize));
    c.drive = s.drive;
    c.fm = s.fmStrength * s.fmStrength;
    c.threshold = threshold;
    c.table = waveTable(s, t, threshold);
    c.stretchEnd = -1;
    c.stretchWraps = false;
    c.waveform = static_cast<uint8_t>(s.waveform);
    // Combine 1 renders as ring modulation and 2 as frequency modulation; every other value adds.
    c.combine = static_cast<uint8_t>(s.combine == 1 || s.combine == 2 ? s.combine : 0);
    c.slices = 1;
    c.silentSlices = 0;
    return c;
}

void setSliceFrequency(SideCursor& c, int slice, int sampleRate, float frequency) {
    c.inc[slice] = phaseStep(sampleRate, frequency);
    // A zero frequency marks the slice silent, so beginStretch never divides by a zero step.
    if (!(frequency != 0.f)) c.silentSlices |= static_cast<uint8_t>(1u << slice);
}

// The slice frequencies of a side whose pitch moves across the block.
void sweepCursor(SideCursor& c, const OscillatorSettings& s, const OscillatorVoice& v,
                 bool rightSide, double detune) {
    c.slices = kSweepSlices;
    for (int j = 0; j < kSweepSlices; ++j) {
        // Each slice uses the pitch factor at its middle: with 8 slices, slice 0 sits 1/16 of the
        // way from pitchStart to pitchEnd.
        const float position = (static_cast<float>(j) + 0.5f) / static_cast<float>(kSweepSlices);
        const float factor = v.pitchStart + (v.pitchEnd - v.pitchStart) * position;
        setSliceFrequency(c, j, v.sampleRate, sideFrequency(s, v, rightSide, detune, factor));
    }
}

// A copy still counts as active while its last amplitudes are non-zero. A released copy therefore
// gets one more block that ramps it down to 0.
bool active(const OscillatorSettings& s, const OscillatorVoice& v, const OscillatorState& st) {
    if (s.waveform == 0) return false;
    if (s.ampEnv != 0 && v.modulation->envelopeRunning(s.ampEnv)) return true;
    if (s.ampEnv == 0 && v.gate) return true;
    return st.leftAmp != 0.f || st.rightAmp != 0.f;
}

float sideAmplitude(const OscillatorSettings& s, const OscillatorVoice& v, float gain) {
    const Modulation& m = *v.modulation;
    // A finished amp envelope, or a released key with no envelope, gives target 0.
    if (s.ampEnv != 0 && !m.envelopeRunning(s.ampEnv)) return 0.f;
    if (s.ampEnv == 0 && !v.gate) return 0.f;
    const float amplitude =
        std::clamp(s.amplitude * m.envelopeFactor(s.ampEnv) * m.lfoUnipolar(s.ampLfo), 0.f, 1.f);
    return gain * amplitude * v.velocity;
}

// Resolves both sides of one copy into cursors; the copy's amplitudes become
// those of the block end.
void startCopy(OscillatorState& st, const OscillatorSettings& s, const OscillatorVoice& v,
               double detune, double spread, SideCursor* cursors) {
    for (int side = 0; side < 2; ++side) {
        const bool rightSide = side == 1;
        const double sideDetune = rightSide ? -detune : detune;
        // The working values in st are overwritten for each side, so after the loop they hold the
        // right side's.
        st.frequency = sideFrequency(s, v, rightSide, sideDetune, v.pitchEnd);
        st.threshold = sideThreshold(s, v.pwmTimer[side]);
        st.newAmp = sideAmplitude(s, v, sideGain(s, v, rightSide, rightSide ? -spread : spread));
        st.phase = rightSide ? st.rightPhase : st.leftPhase;
        float& amp = rightSide ? st.rightAmp : st.leftAmp;
        SideCursor& c = cursors[side];
        c = startCursor(s, *v.tables, st.threshold, st.phase, amp, st.newAmp);
        // Only a moving pitch needs slices; otherwise one step covers the whole block.
        if (v.pitchStart == v.pitchEnd) setSliceFrequency(c, 0, v.sampleRate, st.frequency);
        else sweepCursor(c, s, v, rightSide, sideDetune);
        // The block-end amplitude is stored now, before any sample is rendered, so the next block
        // ramps from it.
        amp = st.newAmp;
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
    // The count is clamped to 1..kMaxUnison, so state indices 3u + k stay inside the array.
    return {std::clamp(p.integer(param::UnisonCount), 1, kMaxUnison), p.real(param::UnisonDetune),
            p.real(param::UnisonSpread)};
}

float keyTrackedFrequency(float frequency, float keyTracking, const LookupTables& tables) {
    if (keyTracking == 1.f) return frequency;
    const float middleC = noteFrequency(tables, kMiddleC);
    // Scales the ratio to middle C by a power. For example, tracking 0.5 with a note four times
    // middle C gives twice middle C.
    return middleC * std::pow(frequency / middleC, keyTracking);
}

float sideFrequency(const OscillatorSettings& s, const OscillatorVoice& v, bool rightSide,
                    double unisonDetune, float pitchFactor) {
    const Modulation& m = *v.modulation;
    // A non-zero Pitch sets a fixed frequency of Pitch squared, which ignores the note, key
    // tracking and pitch factor.
    float base = s.pitch == 0.f
                     ? keyTrackedFrequency(v.frequency, s.keyTracking, *v.tables) * pitchFactor
                     : s.pitch * s.pitch;
    base = base * m.envelopeFactor(s.pitchEnv) * m.lfoUnipolar(s.pitchLfo);
    // The semitone term is added to the octave factor, not put in the exponent.
    base = base * (std::ldexp(1.f, s.octave) + static_cast<float>(s.semitone) / 12.f);
    if (base < 0.f) base = 0.f;
    const float det = rightSide ? s.detuneRight : s.detuneLeft;
    // Detune is cubed, scaled by 64, added to 16 per unison detune unit, and clamped to ±64. d/768
    // then shifts the frequency by at most 1/12: d = 64 multiplies it by about 1.083.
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
    // Without PWM, the threshold is PulseWidth of a cycle. With PWM, a sine of timer times rate
    // sweeps it between 0.05pi and 1.95pi.
    if (s.pwmRate * s.pwmRate == 0.f) return kTwoPi * s.pulseWidth;
    return std::sin(std::fmod(kTwoPi * pwmTimer * s.pwmRate, kTwoPi)) * kPi * 0.95f + kPi;
}

float renderSide(const OscillatorSettings& s, const LookupTables& t, int sampleRate,
                 float frequency, float threshold, float phase, float previousAmp, float newAmp,
                 float* buf) {
    // A side with no waveform leaves the buffer untouched and keeps its phase.
    if (s.waveform == 0) return phase;
    SideCursor c = startCursor(s, t, threshold, phase, previousAmp, newAmp);
    setSliceFrequency(c, 0, sampleRate, frequency);
    renderCursor(c, buf, 0, kBlockSize);
    return c.phase;
}

int startOscillatorBlock(OscillatorBlock& block, OscillatorState (&states)[kOscillatorStates],
                         const OscillatorSettings (&settings)[kOscillatorCount],
                         const UnisonSettings& unison, const OscillatorVoice& voice) {
    block.copies = 0;
    const int count = unison.count;
    for (int u = 0; u < count; ++u) {
        // Copy u gets u/count of the spread and detune, so copy 0 is unshifted; with count 3 and
        // detune 0.6 the copies get 0, 0.2 and 0.4.
        const double spread = (static_cast<double>(unison.spread) / count) * u;
        const double detune = u * (static_cast<double>(unison.detune) / count);
        for (int k = 0; k < kOscillatorCount; ++k) {
            OscillatorState& st = states[3 * u + k];
            if (!active(settings[k], voice, st)) continue;
            // Sounding copies are packed by copy, then oscillator, and stateOf maps each one back
            // to its state.
            startCopy(st, settings[k], voice, detune, spread, block.sides + 2 * block.copies);
            block.stateOf[block.copies++] = static_cast<int8_t>(3 * u + k);
        }
    }
    // Each sounding copy contributes two sides.
    return 2 * block.copies;
}

void renderOscillatorRangeScalar(OscillatorBlock& block, float* left, float* right, int from,
                                 int to) {
    for (int i = 0; i < block.copies; ++i) {
        // Order matters, because each cursor combines with what the cursors before it left in the
        // same buffer.
        renderCursor(block.sides[2 * i], left, from, to);
        renderCursor(block.sides[2 * i + 1], right, from, to);
    }
}

void finishOscillatorBlock(const OscillatorBlock& block,
                           OscillatorState (&states)[kOscillatorStates]) {
    for (int i = 0; i < block.copies; ++i) {
        OscillatorState& st = states[block.stateOf[i]];
        st.leftPhase = block.sides[2 * i].phase;
        // st.phase also takes the right phase, as startCopy left it.
        st.rightPhase = st.phase = block.sides[2 * i + 1].phase;
    }
}

int renderOscillators(OscillatorState (&states)[kOscillatorStates],
                      const OscillatorSettings (&settings)[kOscillatorCount],
                      const UnisonSettings& unison, const OscillatorVoice& voice, float* left,
                      float* right) {
    // Runs start, one full-block range and finish in order on a stack block.
    OscillatorBlock block;
    const int sounding = startOscillatorBlock(block, states, settings, unison, voice);
    renderOscillatorRange(block, left, right, 0, kBlockSize);
    finishOscillatorBlock(block, states);
    return sounding;
}

}  // namespace synth_a
