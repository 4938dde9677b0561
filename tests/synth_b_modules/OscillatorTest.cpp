/*
 * Checks the oscillator modules one at a time: each test builds a RatedContext and a module, sets
 * named inputs, starts it, runs the context sample by sample or in blocks, and measures the
 * output. Frequencies are given relative to the Nyquist frequency through frq(). The measurements
 * are pitch by zero crossings, level, duty cycle, periodicity, and the share of energy that falls
 * outside the harmonics.
 */
#include <gtest/gtest.h>

#include "ModuleTestSupport.h"
#include "synth_b/modules/ImpulseTable.h"
#include "synth_b/modules/Pulse.h"
#include "synth_b/modules/Rand.h"
#include "synth_b/modules/Saw.h"
#include "synth_b/modules/SawLfo.h"

namespace synth_b::test {
namespace {

// Nyquist-relative frequency of `hz`.
float frq(const ProcessContext& ctx, double hz) { return float(hz / ctx.nyquist); }

// All inputs are set before start(), so the first processed sample already uses this pitch at full
// amplitude.
void playSaw(Saw& saw, float f) {
    saw.setInput("frq", f);
    saw.setInput("amp", 1.0f);
    saw.start();
}

// The width is set first, together with pitch and amplitude, so the pulse starts with its final
// duty cycle.
void playPulse(Pulse& pulse, float f, float width) {
    pulse.setInput("width", width);
    pulse.setInput("frq", f);
    pulse.setInput("amp", 1.0f);
    pulse.start();
}

// Each fragment is checked over 32 taps. The taps must sum to 1, taps 16 to 31 must be zero, and
// the centre of mass must sit at 7 + j/32. For example, fragment 16 must centre at 7.5, within
// 0.05 of a tap.
TEST(ImpulseTable, FragmentsAreUnitImpulsesCentredAtTheirFraction) {
    const ImpulseTable& table = ImpulseTable::instance();
    for (int j = 0; j < ImpulseTable::kFragments; ++j) {
        const float* f = table.fragment(j);
        double sum = 0, centre = 0;
        for (int i = 0; i < 32; ++i) {
            sum += f[i];
            centre += i * double(f[i]);
            if (i >= 16) {
                EXPECT_EQ(f[i], 0.0f);
            }
        }
        EXPECT_NEAR(sum, 1.0, 1e-5) << j;
        EXPECT_NEAR(centre / sum, 7.0 + j / 32.0, 0.05) << j;
    }
}

// Each run lasts rate/2 samples, half a second. The tolerance is 0.2 % of the target, so 440 Hz
// must measure within ±0.88 Hz at every rate. The pulse uses width 0.
TEST(Oscillators, PitchFollowsFrqAtSeveralRates) {
    for (int rate : {44100, 48000, 96000}) {
        for (double hz : {55.0, 440.0, 1000.0, 3520.0}) {
            RatedContext ctx(rate);
            Saw saw(&ctx);
            Pulse pulse(&ctx, 0);
            playSaw(saw, frq(ctx, hz));
            playPulse(pulse, frq(ctx, hz), 0.0f);
            std::vector<float> sawOut, pulseOut;
            for (int i = 0; i < rate / 2; ++i) {
                ctx.process(1);
                sawOut.push_back(outputValue(saw));
                pulseOut.push_back(outputValue(pulse));
            }
            EXPECT_NEAR(pitchByCrossings(sawOut, rate), hz, hz * 0.002) << rate << " Hz " << hz;
            EXPECT_NEAR(pitchByCrossings(pulseOut, rate), hz, hz * 0.002) << rate << " Hz " << hz;
        }
    }
}

// The first 16 samples must be exactly zero. After that the ramp spans about 0 down to -1, within
// 0.15.
TEST(Saw, FallsBetweenZeroAndMinusOneAfterASilentStart) {
    RatedContext ctx;
    Saw saw(&ctx);
    playSaw(saw, frq(ctx, 441.0));
    std::vector<float> out = render(ctx, saw, 4000);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], 0.0f) << i;
    auto [lo, hi] = std::minmax_element(out.begin() + 16, out.end());
    EXPECT_NEAR(*hi, 0.0f, 0.15f);
    EXPECT_NEAR(*lo, -1.0f, 0.15f);
    EXPECT_LT(out[40], out[30]);  // falling between the steps

    // Rendering only 18 samples is enough here: 16 held zeros, then sample 17 must already be
    // below zero.
    saw.reset();  // the hold applies again after a reset
    std::vector<float> again = render(ctx, saw, 18);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(again[i], 0.0f) << i;
    EXPECT_LT(again[17], 0.0f);
}

// The integrator must not wander off during a long high note: impulses of unit
// area against the rate they actually arrive at.
TEST(Saw, MeanLevelHoldsStillOverALongNote) {
    // The mean of the first second is compared with the mean of the tenth, after eight seconds are
    // thrown away. Drift of more than 0.02 fails the test, even at 9 kHz.
    for (double hz : {440.0, 5000.0, 9000.0}) {
        RatedContext ctx;
        Saw saw(&ctx);
        playSaw(saw, frq(ctx, hz));
        auto meanOfOneSecond = [&] {
            double sum = 0.0;
            for (int i = 0; i < 44100; ++i) {
                ctx.process(1);
                sum += outputValue(saw);
            }
            return sum / 44100.0;
        };
        double first = meanOfOneSecond();
        for (int s = 0; s < 8; ++s) meanOfOneSecond();
        EXPECT_NEAR(meanOfOneSecond(), first, 0.02) << hz;
    }
}

// One pair is paused for samples 200 to 299, and its outputs must be exactly zero while paused.
// Its other 500 samples must match the reference's first 500 bit for bit, so the wave resumes at
// the phase where it stopped. The reference is stopped from sample 500 on and not recorded after
// that.
TEST(Oscillators, AmpZeroPausesTheWaveformWhereItIs) {
    RatedContext ctx;
    Saw paused(&ctx), reference(&ctx);
    Pulse pausedPulse(&ctx, 0), referencePulse(&ctx, 1);
    for (Saw* s : {&paused, &reference}) playSaw(*s, 0.03f);
    for (Pulse* p : {&pausedPulse, &referencePulse}) playPulse(*p, 0.03f, 0.3f);
    std::vector<float> expected, got, expectedPulse, gotPulse;
    for (int i = 0; i < 600; ++i) {
        bool pause = i >= 200 && i < 300;
        paused.setInput("amp", pause ? 0.0f : 1.0f);
        pausedPulse.setInput("amp", pause ? 0.0f : 1.0f);
        if (i >= 500) {
            reference.stop();
            referencePulse.stop();
        }
        ctx.process(1);
        if (pause) {
            EXPECT_EQ(outputValue(paused), 0.0f);
            EXPECT_EQ(outputValue(pausedPulse), 0.0f);
        } else {
            got.push_back(outputValue(paused));
            gotPulse.push_back(outputValue(pausedPulse));
        }
        if (i < 500) {
            expected.push_back(outputValue(reference));
            expectedPulse.push_back(outputValue(referencePulse));
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(gotPulse, expectedPulse);
}

// Each bad value (2.5, -0.1, NaN, 1e30) must leave the 1 kHz setting in place: half a second must
// still measure 1000 ± 2 Hz. Afterwards frq 0 must clear active.
TEST(Saw, FrequencyZeroStopsAndOutOfRangeValuesAreIgnored) {
    RatedContext ctx;
    Saw saw(&ctx);
    playSaw(saw, frq(ctx, 1000.0));
    for (float bad : {2.5f, -0.1f, std::nanf(""), 1e30f}) saw.setInput("frq", bad);
    std::vector<float> out = render(ctx, saw, 22050);
    EXPECT_NEAR(pitchByCrossings(out, 44100), 1000.0, 2.0);
    saw.setInput("frq", 0.0f);
    EXPECT_EQ(saw.active, 0);
}

TEST(Pulse, WidthSetsTheDutyCycle) {
    struct Case {
        float width;
        double duty;
    };
    for (Case c : {Case{0.0f, 0.5}, Case{0.5f, 0.5 * (1 - 0.47)}, Case{1.0f, 0.03}}) {
        RatedContext ctx;
        Pulse pulse(&ctx, 0);
        playPulse(pulse, frq(ctx, 110.25), c.width);  // 400 samples per cycle
        std::vector<float> out = render(ctx, pulse, 400 * 40);
        int high = 0;
        for (size_t i = 400; i < out.size(); ++i) high += out[i] > 0.0f;
        EXPECT_NEAR(double(high) / double(out.size() - 400), c.duty, 0.004) << c.width;
        EXPECT_NEAR(peak(out), 0.5f, 0.06f);
    }
}

// frq 0.5 is half the Nyquist frequency, which is a quarter of the rate: a 4-sample period. The
// first 100 samples are left out so start-up does not count.
TEST(Pulse, QuarterRateFrequencyPlacesAnEdgeEveryTwoSamples) {
    RatedContext ctx;
    Pulse pulse(&ctx, 0);
    playPulse(pulse, 0.5f, 0.0f);
    std::vector<float> out = render(ctx, pulse, 400);
    // Period of 4 samples: the wave repeats every 4 samples once settled.
    for (int i = 100; i < 396; ++i) EXPECT_NEAR(out[i], out[i + 4], 1e-4f) << i;
    EXPECT_GT(peak(std::vector<float>(out.begin() + 100, out.end())), 0.2f);
}

TEST(Pulse, TypeNameCarriesItsNumber) {
    ProcessContext ctx;
    Pulse pulse(&ctx, 3);
    EXPECT_STREQ(pulse.getTypeName(), "Pulse 3");
}

// A naive sawtooth at 5 kHz folds strong aliases between the harmonics; the
// band-limited one must keep them far below that.
TEST(Saw, AliasEnergyAtFiveKilohertzIsFarBelowANaiveSawtooth) {
    // The first 1000 samples are rendered and dropped before the 8192 samples are analysed.
    const int rate = 44100, n = 8192;
    RatedContext ctx(rate);
    Saw saw(&ctx);
    playSaw(saw, frq(ctx, 5000.0));
    ctx.process(1000);
    std::vector<float> out = render(ctx, saw, n);
    // The impulse spacing is quantised to 1/1024 sample.
    double actual = rate * 1024.0 / std::trunc(1024.0 / (frq(ctx, 5000.0) * 0.5f));
    std::vector<float> naive(n);
    double phase = 0.0;
    // The naive ramp falls from 0 to -1 at the same quantised pitch with no band limiting, so the
    // two energy figures are directly comparable.
    for (int i = 0; i < n; ++i) {
        naive[i] = float(-phase);
        phase += actual / rate;
        if (phase >= 1.0) phase -= 1.0;
    }
    double bandLimited = inharmonicEnergyFraction(out, rate, actual);
    double aliased = inharmonicEnergyFraction(naive, rate, actual);
    EXPECT_GT(aliased, 0.01);
    EXPECT_LT(bandLimited, aliased / 30.0) << bandLimited << " vs " << aliased;
    RecordProperty("bandLimited", std::to_string(bandLimited));
    RecordProperty("naive", std::to_string(aliased));
}

// Expected extremes are zro ± 0.95 × amp, that is 0.725 and -0.225. The output must repeat every
// 200 samples within 1e-3.
TEST(SawLfo, TriangleWithBluntTipsAroundItsCentre) {
    RatedContext ctx;
    SawLfo lfo(&ctx);
    lfo.setInput("frq", 0.01f);  // 200 samples per cycle
    lfo.setInput("amp", 0.5f);
    lfo.setInput("zro", 0.25f);
    std::vector<float> out = render(ctx, lfo, 2000);
    auto [lo, hi] = std::minmax_element(out.begin(), out.end());
    EXPECT_NEAR(*hi, 0.25f + 0.95f * 0.5f, 0.01f);
    EXPECT_NEAR(*lo, 0.25f - 0.95f * 0.5f, 0.01f);
    for (int i = 0; i < 1800; ++i) EXPECT_NEAR(out[i], out[i + 200], 1e-3f);

    lfo.setInput("frq", 0.0f);  // frozen phases: constant output
    std::vector<float> held = render(ctx, lfo, 10);
    for (float v : held) EXPECT_EQ(v, held[0]);
}

TEST(Rand, NoiseStaysInItsRangeAndRepeatsPerInstance) {
    RatedContext a, b;
    Rand noiseA(&a), noiseB(&b);
    for (Rand* noise : {&noiseA, &noiseB}) {
        noise->setInput("amp", 0.5f);
        noise->setInput("zro", 0.5f);
    }
    std::vector<float> x = render(a, noiseA, 5000), y = render(b, noiseB, 5000);
    EXPECT_EQ(x, y);
    auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    EXPECT_GE(*lo, 0.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_LT(*lo, 0.01f);
    EXPECT_GT(*hi, 0.99f);
    EXPECT_NEAR(rms(x), std::sqrt(0.25 + 0.25 / 3.0), 0.01);

    noiseA.setInput("amp", 0.0f);
    a.process(1);
    EXPECT_EQ(outputValue(noiseA), 0.0f);
    // A negative frq is taken by its magnitude: -0.25 reads back as rate() 0.25.
    noiseA.setInput("frq", -0.25f);
    EXPECT_EQ(noiseA.rate(), 0.25f);
}

}  // namespace
}  // namespace synth_b::test
