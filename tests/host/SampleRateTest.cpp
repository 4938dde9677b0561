// The same sound at every sample rate: sounds that exercise time (slow attack
// and release, an LFO, a phaser, a resonant filter, delay and reverb) are
// rendered through each built plug-in at 44.1, 48, 88.2 and 96 kHz, and what a
// listener hears — times, rates, cutoff, echo spacing, level — is compared with
// the 44.1 kHz render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RateMeasures.h"
#include "RateRendering.h"
#include "vst2/Vst2Abi.h"

namespace hosttest {
namespace {

using Tolerance = RateCheck::Tolerance;

const std::vector<int> kRates = {48000, 88200, 96000};

constexpr double kContourWindow = 0.01;  // seconds

Contour contourOf(const NoteRender& r) { return loudnessContour(r.left, r.sampleRate, kContourWindow); }

double maximum(const Contour& c) { return *std::max_element(c.rms.begin(), c.rms.end()); }

// Least-squares slope of the contour in dB per second over [fromSeconds, toSeconds].
double decibelSlope(const Contour& c, double fromSeconds, double toSeconds) {
    double n = 0, st = 0, sy = 0, stt = 0, sty = 0;
    for (size_t k = static_cast<size_t>(fromSeconds / c.hopSeconds);
         k < c.rms.size() && c.timeOf(static_cast<double>(k)) <= toSeconds; ++k) {
        const double t = c.timeOf(static_cast<double>(k)), y = 20.0 * std::log10(c.rms[k]);
        n += 1;
        st += t;
        sy += y;
        stt += t * t;
        sty += t * y;
    }
    return (n * sty - st * sy) / (n * stt - st * st);
}

// Time from note on until the loudness first reaches half its maximum.
RateCheck attackTime() {
    return {"attack to half level (s)",
            [](const NoteRender& r) {
                const Contour c = contourOf(r);
                return crossingTime(c, 0.5 * maximum(c), true, 0.0);
            },
            Tolerance::Relative, 0.02};
}

// Time from note off until the loudness falls to half its maximum.
RateCheck releaseTime() {
    return {"release to half level (s)",
            [](const NoteRender& r) {
                const Contour c = contourOf(r);
                return crossingTime(c, 0.5 * maximum(c), false, r.noteOffSeconds) - r.noteOffSeconds;
            },
            Tolerance::Relative, 0.02};
}

// Time the tail takes to fall by 20 dB: the slope of a straight line through
// the loudness of both channels in dB from 0.15 s to 1.8 s after note off. A
// reverberated tail ripples by a few tenths of a dB around its slope, which
// leaves this figure about 1.5 % of noise.
RateCheck tailDecayTime() {
    return {"tail decay by 20 dB (s)",
            [](const NoteRender& r) {
                std::vector<float> both(r.left.size());
                for (size_t i = 0; i < both.size(); ++i)
                    both[i] = std::sqrt(0.5f * (r.left[i] * r.left[i] + r.right[i] * r.right[i]));
                const Contour c = loudnessContour(both, r.sampleRate, 0.05);
                return -20.0 / decibelSlope(c, r.noteOffSeconds + 0.15, r.noteOffSeconds + 1.8);
            },
            Tolerance::Relative, 0.03};
}

// Period of the loudness's repetition (an LFO or a sweep), in seconds.
RateCheck modulationPeriod(double fromSeconds, double minSeconds, double maxSeconds) {
    return {"modulation period (s)",
            [=](const NoteRender& r) { return contourPeriod(contourOf(r), fromSeconds, minSeconds, maxSeconds); },
            Tolerance::Relative, 0.01};
}

RateCheck resonancePeak(double fromSeconds, double loHz, double hiHz) {
    return {"resonance peak (Hz)",
            [=](const NoteRender& r) {
                return spectralPeakHz(r.left, r.sampleRate, static_cast<size_t>(fromSeconds * r.sampleRate),
                                      r.left.size(), loHz, hiHz);
            },
            Tolerance::Relative, 0.03};
}

RateCheck level() {
    return {"RMS level (dB)", [](const NoteRender& r) { return rmsDb(r.left); }, Tolerance::Decibels, 0.5};
}

// The first echo of a delay of `milliseconds` on the left side, in samples; it
// must be within one sample of that time at every rate.
RateCheck echoSpacing(double milliseconds) {
    const auto expected = [=](int rate) { return milliseconds * rate / 1000.0; };
    return {"first echo (samples)",
            [=](const NoteRender& r) {
                const int centre = static_cast<int>(expected(r.sampleRate));
                return static_cast<double>(echoLag(r.left, 0, r.left.size(), centre - centre / 20, centre + centre / 20));
            },
            Tolerance::Samples, 1.0, expected};
}

// ---- synth A: one sine oscillator on envelope 1, everything else off ----

std::vector<ParameterValue> synthASound(std::vector<ParameterValue> changes) {
    std::vector<ParameterValue> sound = {
        {"O1:Wavef", normOf(1, 0, 13)}, {"O2:Wavef", 0.f},  {"O3:Wavef", 0.f},  {"O1:AEnv", normOf(1, 0, 4)},
        {"E1Attack", 0.f},              {"E1Decay", 0.f},   {"E1Sustain", 1.f}, {"E1Release", 0.f},
        {"E1Shape", 0.5f},              {"E1Amp", 1.f},     {"Noisemd.", 0.f},  {"Gain", normOf(0, -20, 20)},
    };
    sound.insert(sound.end(), changes.begin(), changes.end());
    return sound;
}

// White noise on envelope 1 instead of the oscillator.
std::vector<ParameterValue> synthANoise(std::vector<ParameterValue> changes) {
    std::vector<ParameterValue> sound = synthASound({{"O1:Wavef", 0.f},
                                                     {"Noisemd.", normOf(1, 0, 2)},
                                                     {"Noiseamp", 1.f},
                                                     {"NAmpEnv", normOf(1, 0, 4)}});
    sound.insert(sound.end(), changes.begin(), changes.end());
    return sound;
}

TEST(SampleRate, SynthAKeepsItsSoundAtEveryRate) {
    const std::vector<RateCase> cases = {
        {"A slow envelope", 0, synthASound({{"E1Attack", 0.8f}, {"E1Release", 0.6f}}), 69, 0.8, 1.0,
         {attackTime(), releaseTime(), level()}},
        {"A LFO on amplitude", 0,
         synthASound({{"O1:ALFO", normOf(1, 0, 4)}, {"LFO1Wave", normOf(1, 0, 13)},
                      {"LFO1Rate", normOf(std::sqrt(3.f), 0, 8)}, {"LFO1Dep", 1.f}}),
         69, 1.2, 0.05, {modulationPeriod(0.1, 0.15, 0.6), level()}},
        {"A phaser", 0,
         synthASound({{"O1:Wavef", normOf(2, 0, 13)}, {"PhasOn", 1.f}, {"PhasRate", normOf(2, 0, 10)},
                      {"PhaseFB", 0.7f}}),
         45, 1.6, 0.05, {modulationPeriod(0.1, 0.25, 0.8), level()}},
        {"A resonant low-pass", 0,
         synthANoise({{"LP on", 1.f}, {"LPCutoff", normOf(std::sqrt(1000.f), 4, 100)},
                      {"LPReson", normOf(0.9f, 0.1f, 1)}}),
         69, 1.0, 0.05, {resonancePeak(0.1, 300, 4000)}},
        {"A delay", 0,
         synthANoise({{"XDOn", 1.f}, {"XDDelL", normOf(100, 0, 1000)}, {"XDDelR", normOf(150, 0, 1000)},
                      {"XDDecay", 0.5f}}),
         69, 0.3, 0.4, {echoSpacing(100), level()}},
        {"A reverb", 0,
         synthANoise({{"RevOn", 1.f}, {"RevWet", 0.5f}, {"RevDry", 0.f}, {"RevRoom", 0.8f}, {"RevDamp", 0.f},
                      {"RevWidth", 1.f}}),
         69, 0.3, 2.0, {tailDecayTime(), level()}},
    };
    expectSameSoundAtEveryRate(Synth::A, cases, kRates);
}

// ---- synth B: program 0 reduced to a sawtooth through an open filter ----

std::vector<ParameterValue> synthBSound(std::vector<ParameterValue> changes) {
    std::vector<ParameterValue> sound = {
        {"DCO LFO", 0.f},       {"DCO PWM", 0.f},         {"Pulse", 0.f},           {"Sawtooth", 1.f},
        {"DCO Sub Switch", 0.f}, {"DCO Sub", 0.f},        {"Noise", 0.f},           {"HPF Frequency", 0.f},
        {"VCF Frequency", 1.f}, {"VCF Resoncance", 0.f},  {"VCF Envelope", 0.f},    {"VCF LFO", 0.f},
        {"VCF Keyboard", 0.f},  {"VCA Mode", 0.f},        {"Attack", 0.f},          {"Decay", 0.f},
        {"Sustain", 1.f},       {"Release", 0.f},         {"Chorus Off", 1.f},      {"Chorus I", 0.f},
        {"Chorus II", 0.f},     {"Phaser Rate", 0.f},     {"Phaser Feedback", 0.f}, {"Reverb Wet", 0.f},
        {"Reverb Dry", 0.5f},   {"UniSono", 0.f},         {"LFO Delay", 0.f},
    };
    sound.insert(sound.end(), changes.begin(), changes.end());
    return sound;
}

TEST(SampleRate, SynthBKeepsItsSoundAtEveryRate) {
    const std::vector<RateCase> cases = {
        {"B slow envelope", 0, synthBSound({{"Attack", 0.8f}, {"Release", 0.3f}}), 57, 0.8, 1.0,
         {attackTime(), releaseTime(), level()}},
        // The cutoff slider s plays at s^4 x 22.05 kHz: 0.28 swings around 135 Hz,
        // 0.443 sits at 850 Hz.
        {"B LFO on the filter", 0,
         synthBSound({{"VCF Frequency", 0.28f}, {"VCF LFO", 0.7f}, {"LFO Rate", 0.5f}, {"LFO Mode", 0.f}}), 57, 1.2,
         0.05, {modulationPeriod(0.1, 0.1, 0.6), level()}},
        {"B phaser", 0, synthBSound({{"Phaser Rate", 0.2f}, {"Phaser Feedback", 0.8f}}), 45, 1.6, 0.05,
         {modulationPeriod(0.1, 0.05, 0.8), level()}},
        {"B resonant filter", 0,
         synthBSound({{"Sawtooth", 0.f}, {"Noise", 1.f}, {"VCF Frequency", 0.443f}, {"VCF Resoncance", 1.f}}), 57,
         1.4, 0.05, {resonancePeak(0.6, 300, 5000)}},
        {"B reverb", 0,
         synthBSound({{"Sawtooth", 0.f}, {"Noise", 1.f}, {"Reverb Wet", 0.5f}, {"Reverb Roomsize", 0.8f},
                      {"Reverb Dry", 0.f}, {"Reverb Damp", 0.f}, {"Reverb Width", 1.f}}),
         57, 0.3, 2.0, {tailDecayTime(), level()}},
    };
    expectSameSoundAtEveryRate(Synth::B, cases, kRates);
}

// Upward zero crossings per second of samples [from, to).
double crossingsPerSecond(const std::vector<float>& x, size_t from, size_t to, int sampleRate) {
    size_t first = 0, last = 0, count = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (x[i - 1] < 0.f && x[i] >= 0.f) {
            if (count++ == 0) first = i;
            last = i;
        }
    return count < 2 ? 0.0 : static_cast<double>(count - 1) * sampleRate / static_cast<double>(last - first);
}

// A host that changes the rate without suspending first, while a note is held:
// the note keeps its pitch, and either goes on at its level (synth A) or falls
// silent through its release (synth B reloads its program, which lets go of
// every key) — never a jump to another pitch or a burst.
TEST(SampleRate, ARateChangeWhileANoteSoundsKeepsItsPitchWithoutABurst) {
    struct Case {
        Synth synth;
        std::vector<ParameterValue> sound;
        int note;
        bool keepsSounding;
    };
    const Case cases[] = {
        {Synth::A, synthASound({}), 69, true},
        {Synth::B, synthBSound({}), 57, false},
    };
    for (const Case& c : cases) {
        for (auto [from, to] : {std::pair{44100, 96000}, std::pair{96000, 48000}}) {
            ScratchFolder folder;
            auto plugin = loadPlugin(copyPlugin(c.synth, folder.path()));
            plugin->start(from, 512);
            plugin->setProgram(0);
            for (const ParameterValue& p : c.sound) plugin->setParameter(plugin->findParameter(p.name), p.norm);
            std::vector<float> before, after, ignored;
            render(*plugin, from / 10, 512, ignored, ignored);
            plugin->sendEvents(chordOn({c.note}));
            render(*plugin, from / 2, 512, before, ignored);
            plugin->dispatch(vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(to));
            render(*plugin, to / 2, 512, after, ignored);

            const std::string what = std::string(c.synth == Synth::A ? "synth A, " : "synth B, ") +
                                     std::to_string(from) + " -> " + std::to_string(to);
            const double pitchBefore = crossingsPerSecond(before, from / 4, before.size(), from);
            // 5 ms to 33 ms after: synth A still hands out the block it made
            // before the change (up to 256 samples) first.
            const double pitchJustAfter = crossingsPerSecond(after, to / 200, to / 30, to);
            EXPECT_NEAR(pitchJustAfter, pitchBefore, 0.01 * pitchBefore) << what;
            EXPECT_LE(peak(after), peak(before, before.size() / 2) * 1.12f) << what;  // +1 dB
            const double levelBefore = rmsDb(before, before.size() / 2);
            const double levelLater = rmsDb(after, after.size() / 2);
            if (c.keepsSounding)
                EXPECT_NEAR(levelLater, levelBefore, 0.5) << what;
            else
                EXPECT_LT(levelLater, levelBefore - 60.0) << what;
        }
    }
}

}  // namespace
}  // namespace hosttest
