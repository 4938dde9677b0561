// Pitch bend, modulation wheel, sustain pedal and key tracking through the
// built plug-ins, measured on what they play: pitch from the zero crossings of
// a sine (or a filtered saw), level from the RMS of a steady tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace hosttest {
namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 256;
constexpr float kSilence = 1e-4f;

int32_t frames(double seconds) { return static_cast<int32_t>(seconds * kRate); }

double cents(double frequency, double reference) { return 1200.0 * std::log2(frequency / reference); }

// Times (in samples) where the signal rises through zero, interpolated.
std::vector<double> risingCrossings(const std::vector<float>& x, size_t from, size_t to) {
    std::vector<double> times;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, x.size()); ++i)
        if (x[i - 1] < 0.f && x[i] >= 0.f)
            times.push_back(static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]));
    return times;
}

// Mean frequency over the window, from the first to the last rising crossing.
double meanFrequency(const std::vector<float>& x, size_t from, size_t to) {
    const std::vector<double> t = risingCrossings(x, from, to);
    if (t.size() < 3) return 0.0;
    return kRate * static_cast<double>(t.size() - 1) / (t.back() - t.front());
}

// Frequency in short overlapping windows (20 ms, every 10 ms): steadier than
// single cycles where the wave is not a pure sine.
std::vector<double> windowFrequencies(const std::vector<float>& x, size_t from, size_t to) {
    std::vector<double> f;
    const size_t window = static_cast<size_t>(0.02 * kRate);
    for (size_t at = from; at + window <= to; at += window / 2) f.push_back(meanFrequency(x, at, at + window));
    return f;
}

// Frequency of each cycle in the window.
std::vector<double> cycleFrequencies(const std::vector<float>& x, size_t from, size_t to) {
    const std::vector<double> t = risingCrossings(x, from, to);
    std::vector<double> f;
    for (size_t i = 1; i < t.size(); ++i) f.push_back(kRate / (t[i] - t[i - 1]));
    return f;
}

double rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// One started instance with its own scratch folder (synth A: no bank file, so
// every program has the default settings).
class Player {
public:
    explicit Player(Synth synth) : plugin_(loadPlugin(copyPlugin(synth, folder_.path()))) {
        plugin_->start(kRate, kBlock);
    }

    // Synth A: sets a parameter by name from its real value and range.
    void setReal(const std::string& name, float value, float min, float max) {
        const int32_t index = plugin_->findParameter(name);
        ASSERT_GE(index, 0) << name;
        plugin_->setParameter(index, (value - min) / (max - min));
    }
    void setNorm(int32_t index, float norm) { plugin_->setParameter(index, norm); }

    void send(int status, int data1, int data2) { plugin_->sendEvents({midiEvent(status, data1, data2)}); }
    void bend(int value) {  // -8192 .. 8191
        const int raw = value + 8192;
        send(0xE0, raw & 0x7F, raw >> 7);
    }
    void controller(int number, int value) { send(0xB0, number, value); }

    // Appends seconds of the left channel to the recording.
    void play(double seconds) {
        std::vector<float> right;
        render(*plugin_, frames(seconds), kBlock, left, right);
    }
    size_t now() const { return left.size(); }

    std::vector<float> left;

private:
    ScratchFolder folder_;
    std::unique_ptr<vst2::HostedPlugin> plugin_;
};

// Synth A with one sine oscillator and nothing else: its zero crossings give
// the pitch directly.
void sineVoice(Player& a) {
    a.setReal("O1:Wavef", 1.f, 0.f, 13.f);
}

// The frequency of a held note before and after a change.
struct PitchChange {
    double before, after;
    double centsMoved() const { return cents(after, before); }
};

template <class Change>
PitchChange measureChange(Player& p, int note, Change change) {
    p.send(0x90, note, 100);
    p.play(0.2);
    const size_t start = p.now();
    p.play(0.25);
    const double before = meanFrequency(p.left, start, p.now());
    change(p);
    p.play(0.05);  // the bend glides over one block
    const size_t after = p.now();
    p.play(0.25);
    return {before, meanFrequency(p.left, after, p.now())};
}

TEST(SynthAExpression, PitchBendScalesByTheBendRange) {
    struct Case {
        float range;  // "PWSemi"
        int bend;
        double semitones;
        int unison = 1;  // copies, all at the same pitch
    };
    const Case cases[] = {
        {2.f, 8191, 2.0}, {2.f, -8191, -2.0}, {7.f, 8191, 7.0},   {7.f, -8191, -7.0},
        {0.f, 8191, 0.0}, {2.f, 8191, 2.0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("PWSemi " + std::to_string(c.range) + ", bend " + std::to_string(c.bend) + ", unison " +
                     std::to_string(c.unison));
        Player a(Synth::A);
        sineVoice(a);
        a.setReal("PWSemi", c.range, 0.f, 11.f);
        a.setReal("UniS_Cnt", static_cast<float>(c.unison), 1.f, 9.f);
        const PitchChange m = measureChange(a, 69, [&](Player& p) { p.bend(c.bend); });
        EXPECT_NEAR(m.before, 439.957, 0.05);
        EXPECT_NEAR(m.centsMoved(), 100.0 * c.semitones, 1.0);
    }
}

TEST(SynthAExpression, ResetControllersCentresTheBend) {
    Player a(Synth::A);
    sineVoice(a);
    a.bend(8191);
    const PitchChange m = measureChange(a, 69, [](Player& p) { p.controller(121, 0); });
    EXPECT_NEAR(m.centsMoved(), -200.0, 1.0);
    EXPECT_NEAR(m.after, 439.957, 0.05);
}

// A bend on another channel leaves this channel alone.
TEST(SynthAExpression, BendActsOnItsOwnChannel) {
    Player a(Synth::A);
    sineVoice(a);
    const PitchChange m = measureChange(a, 69, [](Player& p) { p.send(0xE3, 0x7F, 0x7F); });
    EXPECT_NEAR(m.centsMoved(), 0.0, 0.1);
}

// A bend sweeps the pitch within each block instead of stepping once per
// block: over a fast bend the pitch rises by about the same amount from each
// cycle to the next, where a step per block would leave most cycles flat and
// jump in a few.
TEST(SynthAExpression, BendGlidesWithinTheBlock) {
    Player a(Synth::A);
    sineVoice(a);
    a.send(0x90, 69, 100);
    a.play(0.1);
    const size_t start = a.now();
    for (int step = 0; step <= 16; ++step) {  // up two semitones in 16 blocks
        a.bend(step * 8191 / 16);
        a.play(kBlock / kRate);
    }
    const std::vector<double> f = cycleFrequencies(a.left, start, a.now());
    ASSERT_GT(f.size(), 20u);
    double largestJump = 0.0;
    for (size_t i = 1; i < f.size(); ++i) largestJump = std::max(largestJump, std::fabs(cents(f[i], f[i - 1])));
    const double meanJump = cents(f.back(), f.front()) / static_cast<double>(f.size() - 1);
    EXPECT_NEAR(cents(f.back(), f.front()), 200.0, 20.0);
    EXPECT_LT(largestJump, 1.5 * meanJump);
}

TEST(SynthAExpression, KeyTrackingScalesThePitchAroundMiddleC) {
    const double middleC = 439.957 * std::pow(2.0, -9.0 / 12.0);
    struct Case {
        float tracking;
        int note;
        double semitonesFromMiddleC;
    };
    const Case cases[] = {
        {0.f, 48, 0.0}, {0.f, 72, 0.0}, {1.f, 72, 12.0}, {2.f, 72, 24.0}, {0.5f, 48, -6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Keytr " + std::to_string(c.tracking) + ", note " + std::to_string(c.note));
        Player a(Synth::A);
        sineVoice(a);
        a.setReal("O1:Keytr", c.tracking, 0.f, 10.f);
        a.send(0x90, c.note, 100);
        a.play(0.1);
        const size_t start = a.now();
        a.play(0.3);
        EXPECT_NEAR(cents(meanFrequency(a.left, start, a.now()), middleC), 100.0 * c.semitonesFromMiddleC, 1.0);
    }
}

// Without bend, wheel or pedal, or with them all at rest, both synths play
// exactly what they played before these controls existed.
TEST(Expression, ControlsAtRestChangeNoSample) {
    for (Synth synth : {Synth::A, Synth::B}) {
        SCOPED_TRACE(synth == Synth::A ? "synth A" : "synth B");
        Player plain(synth), rested(synth);
        rested.controller(1, 0);
        rested.bend(0);
        rested.controller(64, 0);
        rested.controller(121, 0);
        for (Player* p : {&plain, &rested}) {
            p->send(0x90, 60, 100);
            p->send(0x90, 64, 90);
            p->play(0.3);
            p->send(0x80, 60, 0);
            p->play(0.2);
        }
        rested.controller(1, 0);
        rested.bend(0);
        for (Player* p : {&plain, &rested}) {
            p->send(0x80, 64, 0);
            p->play(0.3);
        }
        ASSERT_GT(peak(plain.left), 0.01f);
        EXPECT_TRUE(plain.left == rested.left);
    }
}

// The full wheel with "MOD:Vibr" 1 swings the pitch half a semitone up and
// down at 5.5 Hz.
TEST(SynthAExpression, WheelPlaysVibratoOfTheDesignedDepthAndRate) {
    Player a(Synth::A);
    sineVoice(a);
    a.setReal("MOD:Vibr", 1.f, 0.f, 1.f);
    a.send(0x90, 69, 100);
    a.controller(1, 127);
    a.play(0.2);
    const size_t start = a.now();
    a.play(1.0);
    const std::vector<double> f = cycleFrequencies(a.left, start, a.now());
    const auto [low, high] = std::minmax_element(f.begin(), f.end());
    EXPECT_NEAR(cents(*high, 439.957), 50.0, 3.0);
    EXPECT_NEAR(cents(*low, 439.957), -50.0, 3.0);
    int upward = 0;  // crossings of the centre pitch, upward: one per vibrato cycle
    for (size_t i = 1; i < f.size(); ++i) upward += f[i - 1] < 439.957 && f[i] >= 439.957;
    EXPECT_NEAR(upward, 5.5, 1.0);
}

// Half the wheel with half the amount gives a quarter of the depth; an
// amount of 0 none.
TEST(SynthAExpression, VibratoDepthIsWheelTimesAmount) {
    struct Case {
        int wheel;
        float amount;
        double depthCents;
    };
    for (const Case& c : {Case{64, 0.5f, 50.0 * 64 / 127 * 0.5}, Case{127, 0.f, 0.0}}) {
        Player a(Synth::A);
        sineVoice(a);
        a.setReal("MOD:Vibr", c.amount, 0.f, 1.f);
        a.send(0x90, 69, 100);
        a.controller(1, c.wheel);
        a.play(0.2);
        const size_t start = a.now();
        a.play(0.5);
        const std::vector<double> f = cycleFrequencies(a.left, start, a.now());
        const auto [low, high] = std::minmax_element(f.begin(), f.end());
        EXPECT_NEAR(cents(*high, *low) / 2.0, c.depthCents, 1.5);
    }
}

// Magnitude of the voice's low-pass at frequency f for cutoff fc, resonance
// 0.1 (a bandwidth of 0.9 octave).
double lowPassGain(double f, double fc) {
    const double w0 = 2.0 * std::numbers::pi * fc / kRate;
    const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2.0 * 0.9 * w0 / std::sin(w0));
    const double k = std::cos(w0);
    const double b0 = (1 - k) / 2, b1 = 1 - k, b2 = b0, a0 = 1 + alpha, a1 = -2 * k, a2 = 1 - alpha;
    const double w = 2.0 * std::numbers::pi * f / kRate;
    auto magnitude = [w](double c0, double c1, double c2) {
        const double re = c0 + c1 * std::cos(w) + c2 * std::cos(2 * w);
        const double im = -c1 * std::sin(w) - c2 * std::sin(2 * w);
        return std::hypot(re, im);
    };
    return magnitude(b0, b1, b2) / magnitude(a0, a1, a2);
}

// With "MOD:LPFr" 1 the full wheel opens the low-pass by three octaves: an
// 880 Hz sine under a 400 Hz cutoff comes out as loud as a 3200 Hz cutoff
// lets it through.
TEST(SynthAExpression, WheelOpensTheLowPassByItsAmount) {
    const double tone = 439.957 * 2.0;
    auto level = [&](bool filterOn, int wheel) {
        Player a(Synth::A);
        sineVoice(a);
        a.setReal("LP on", filterOn ? 1.f : 0.f, 0.f, 1.f);
        a.setReal("LPCutoff", 20.f, 4.f, 100.f);  // 400 Hz
        a.setReal("MOD:LPFr", 1.f, 0.f, 1.f);
        a.controller(1, wheel);
        a.send(0x90, 81, 100);
        a.play(0.2);
        const size_t start = a.now();
        a.play(0.3);
        return rms(a.left, start, a.now());
    };
    const double open = level(false, 0);
    const double closed = level(true, 0);
    const double wheelUp = level(true, 127);
    EXPECT_NEAR(20.0 * std::log10(closed / open), 20.0 * std::log10(lowPassGain(tone, 400.0)), 0.3);
    EXPECT_NEAR(20.0 * std::log10(wheelUp / open), 20.0 * std::log10(lowPassGain(tone, 3200.0)), 0.3);
}

// A key released while the pedal is down sounds until the pedal is lifted,
// then ends as a released key does (this voice has no release stage).
TEST(Expression, SustainPedalHoldsReleasedNotesUntilLifted) {
    struct Case {
        Synth synth;
        int liftController;  // 64 (pedal up) or 121 (reset controllers)
    };
    for (const Case& c : {Case{Synth::A, 64}, Case{Synth::A, 121}, Case{Synth::B, 64}, Case{Synth::B, 121}}) {
        SCOPED_TRACE(std::string(c.synth == Synth::A ? "synth A" : "synth B") + ", lifted by " +
                     std::to_string(c.liftController));
        Player p(c.synth);
        if (c.synth == Synth::B) {
            p.setNorm(34, 1.f);  // "env_sustain": the note keeps its level while held
            p.setNorm(35, 0.f);  // "env_release": quickest release
        }
        p.controller(64, 127);
        p.send(0x90, 60, 100);
        p.play(0.2);
        const float held = peak(p.left);
        p.send(0x80, 60, 0);
        p.play(0.4);
        EXPECT_GT(peak(p.left, p.now() - frames(0.1)), 0.3f * held) << "the pedal holds the note";
        p.controller(c.liftController, 0);
        p.play(0.3);
        EXPECT_LT(peak(p.left, p.now() - frames(0.1)), kSilence) << "lifting the pedal releases it";
    }
}

// Synth B with a steady, nearly sinusoidal tone (saw under a low cutoff), the
// LFO at full depth from the first key and no LFO on the DCO of its own.
void steadySynthB(Player& b) {
    b.setNorm(13, 0.5f);   // "lfo_rate": about 3.6 Hz
    b.setNorm(14, 0.f);    // "lfo_delay": full depth at once
    b.setNorm(16, 0.f);    // "dco_lfo"
    b.setNorm(25, 0.35f);  // "vcf_frq"
    b.setNorm(26, 0.f);    // "vcf_res"
    b.setNorm(28, 0.f);    // "vcf_env"
    b.setNorm(30, 0.f);    // "vcf_kbd"
    b.setNorm(37, 0.f);    // "chorus_I_switch"
}

// Synth B: the wheel swings the DCO with the LFO, about a semitone each way
// at full wheel; at rest the pitch stays put.
TEST(SynthBExpression, WheelAddsVibratoOfAboutASemitone) {
    auto swing = [](int wheel) {
        Player b(Synth::B);
        steadySynthB(b);
        b.controller(1, wheel);
        b.send(0x90, 57, 100);
        b.play(0.3);
        const size_t start = b.now();
        b.play(1.0);
        const std::vector<double> f = windowFrequencies(b.left, start, b.now());
        const auto [low, high] = std::minmax_element(f.begin(), f.end());
        return cents(*high, *low) / 2.0;
    };
    EXPECT_LT(swing(0), 1.0);
    EXPECT_NEAR(swing(127), 95.0, 8.0);  // the LFO peaks at about 0.95
}

}  // namespace
}  // namespace hosttest
