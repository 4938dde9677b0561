/*
 * Tests the two filters on a RatedContext sample clock: the HPF, whose frequency glides toward
 * each new setting and whose coefficients are redesigned only on arrival, and the ResonantLowPass,
 * which takes biquad coefficients from a cutoff table indexed 0 to 4799 and moves its cutoff index
 * and resonance step one unit per step interval. Sources drive the filter inputs through connect,
 * ctx.process advances samples and outputValue reads the result. Further cases check the table and
 * release values at construction and after a rate change, parameter clamping, the saturating gain
 * control and finite output under extreme input.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <tuple>
#include <vector>

#include "ModuleTestSupport.h"
#include "synth_b/modules/HPF.h"
#include "synth_b/modules/ResonantLowPass.h"

namespace synth_b::test {
namespace {

TEST(HPF, FrequencyChangeGlidesAndSwitchesCoefficientsOnArrival) {
    RatedContext ctx;
    HPF hpf(&ctx);
    hpf.setInput("Q", 0.0f);
    hpf.setInput("frq", 0.2f);
    ctx.process(2100);  // from 0 to 0.2 at 0.0001 per sample
    ASSERT_EQ(hpf.currentFrequency(), 0.2f);
    const float at02 = hpf.b0();
    hpf.setInput("frq", 0.3f);
    EXPECT_EQ(hpf.b0(), at02);  // the callback designs from the current value
    int switchedAt = -1;
    // Finds the first sample at which b0 changes: the 0.1 glide at 0.0001 per sample takes about
    // 1000 samples, and b0 must hold until then.
    for (int i = 0; i < 1100 && switchedAt < 0; ++i) {
        ctx.process(1);
        if (hpf.b0() != at02) switchedAt = i;
    }
    EXPECT_NEAR(switchedAt, 1000, 3);
    EXPECT_EQ(hpf.currentFrequency(), 0.3f);
    // A 20 Hz ... 2560 Hz corner: at 0.3 about 86 Hz, b0 close to 1.
    EXPECT_GT(hpf.b0(), 0.98f);
    EXPECT_LT(hpf.b0(), 1.0f);
}

TEST(HPF, RemovesDcAndPassesHighFrequencies) {
    RatedContext ctx;
    Source src(&ctx);
    OutputPort* sig = src.signal("sig");
    HPF hpf(&ctx);
    connect(&hpf, &src, "sig", "sig");
    // A corner near the bottom of the range: a constant 1 must decay below 1e-4 within a second,
    // while a 5 kHz sine keeps its RMS of sqrt(0.5).
    hpf.setInput("frq", 0.0001f);
    hpf.setInput("Q", 0.0f);
    // Ten samples cover the glide of frq from 0 to 0.0001.
    ctx.process(10);
    std::vector<float> dc, tone;
    for (int i = 0; i < 44100; ++i) {
        sig->value = 1.0f;
        ctx.process(1);
        dc.push_back(outputValue(hpf));
    }
    for (int i = 0; i < 4410; ++i) {
        sig->value = float(std::sin(2 * std::numbers::pi * 5000.0 * i / 44100.0));
        ctx.process(1);
        tone.push_back(outputValue(hpf));
    }
    EXPECT_LT(std::fabs(dc.back()), 1e-4f);
    // The RMS skips the first 1000 tone samples, where the output still settles after the switch
    // from DC.
    EXPECT_NEAR(rms(tone, 1000), std::sqrt(0.5), 0.01);
}

TEST(ResonantLowPass, TableSpans110HzTo16kHzAtTheConstructionRate) {
    for (int rate : {44100, 96000}) {
        RatedContext ctx(rate);
        ResonantLowPass vcf(&ctx);
        for (auto [index, hz] : {std::pair{0, 110.0}, std::pair{4799, 16000.0}}) {
            // Index 0 is 110 Hz and index 4799 is 16 kHz at either rate; w is that frequency as
            // radians per sample.
            double w = 2 * std::numbers::pi * hz / rate;
            const auto& e = vcf.tableEntry(index);
            // Entry layout checked: [0] is -2 cos w, [1] is (1 - cos w) / 2, [2] is twice [1] and
            // [4] is sin w.
            EXPECT_NEAR(e[0], -2 * std::cos(w), 1e-4) << rate << " " << hz;
            EXPECT_NEAR(e[1], (1 - std::cos(w)) * 0.5, 1e-4);
            EXPECT_FLOAT_EQ(e[2], 2 * e[1]);
            EXPECT_NEAR(e[4], std::sin(w), 1e-4);
        }
    }
    RatedContext ctx;
    ResonantLowPass vcf(&ctx);
    // At 44.1 kHz the glide moves one index every 5 samples.
    EXPECT_EQ(vcf.stepInterval(), 5);
    // About 0.002086 per sample: (1 - k) to the power 3307 is about 0.001, the -60 dB recovery
    // checked further down.
    EXPECT_NEAR(vcf.releaseCoefficient(), 0.002086, 1e-6);
}

// A filter whose host changes the rate after construction behaves like one
// built at that rate: the same table, glide interval and release, and the same
// coefficients for the cutoff it holds.
TEST(ResonantLowPass, FollowsARateChangeLikeAFilterBuiltAtThatRate) {
    // The moved filter is built at 44.1 kHz and switched; the built one starts at the target rate.
    for (int rate : {22050, 48000, 96000, 192000}) {
        RatedContext moved(44100), built(rate);
        Source movedSource(&moved), builtSource(&built);
        ResonantLowPass movedFilter(&moved), builtFilter(&built);
        for (auto [filter, source] : {std::pair{&movedFilter, &movedSource}, std::pair{&builtFilter, &builtSource}}) {
            emit(source->signal("c"), 0.5f);
            connect(filter, source, "c", "cutoff");  // the first value: a jump, no glide
        }
        moved.setSampleRate(rate);
        // The interval scales as 5 * rate / 44100: 2.5 samples at 22050, about 21.8 at 192000.
        EXPECT_FLOAT_EQ(movedFilter.stepInterval(), 5.0f * rate / 44100.0f) << rate;
        EXPECT_EQ(movedFilter.stepInterval(), builtFilter.stepInterval()) << rate;
        EXPECT_EQ(movedFilter.releaseCoefficient(), builtFilter.releaseCoefficient()) << rate;
        // Table entries must be identical, not merely close.
        for (int index : {0, 2400, 4799}) EXPECT_EQ(movedFilter.tableEntry(index), builtFilter.tableEntry(index)) << rate;
        std::vector<float> in(4000);
        for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.05f * static_cast<float>(i));
        std::vector<float> outMoved, outBuilt;
        for (auto [ctx, filter, out] : {std::tuple{&moved, &movedFilter, &outMoved}, std::tuple{&built, &builtFilter, &outBuilt}}) {
            // Both filters get the same zero start and the same 4000-sample sine, so identical
            // state gives bit-identical output.
            filter->setInput("sig", 0.0f);
            for (float x : in) {
                filter->setInput("sig", x);
                ctx->process(1);
                out->push_back(outputValue(*filter));
            }
        }
        EXPECT_EQ(outMoved, outBuilt) << rate;
    }
}

TEST(ResonantLowPass, ParametersAreClampedToTheirRanges) {
    struct Case {
        float cutoff, resonance;
        int index, step;
    };
    // The cases fit cutoff * 4799 rounded to an index (0.5 gives 2399.5, index 2400) and resonance
    // * 128 held within 1 to 128; values past either end go to that end and NaN goes to the low
    // end.
    const Case cases[] = {{0.0f, 0.0f, 0, 1},       {1.0f, 1.0f, 4799, 128},
                          {0.5f, 0.5f, 2400, 64},   {2.0f, 7.0f, 4799, 128},
                          {-3.0f, -1.0f, 0, 1},     {std::nanf(""), std::nanf(""), 0, 1}};
    for (const Case& c : cases) {
        RatedContext ctx;
        ResonantLowPass vcf(&ctx);
        vcf.setInput("cutoff", c.cutoff);
        vcf.setInput("resonance", c.resonance);
        EXPECT_EQ(vcf.targetCutoffIndex(), c.index) << c.cutoff;
        EXPECT_EQ(vcf.targetResonanceStep(), c.step) << c.resonance;
    }
}

// Every filter jumps to its own first setting, then glides one table index
// per step interval (5 samples at 44.1 kHz).
TEST(ResonantLowPass, EveryFilterJumpsToItsFirstSettingAndThenGlides) {
    RatedContext ctx;
    ResonantLowPass first(&ctx), second(&ctx);
    for (ResonantLowPass* vcf : {&first, &second}) {
        vcf->setInput("resonance", 0.25f);
        vcf->setInput("cutoff", 0.1f);
        // The first setting jumps: cutoff 0.1 is 479.9, index 480, and resonance 0.25 is step 32.
        EXPECT_EQ(vcf->cutoffIndex(), 480);
        EXPECT_EQ(vcf->resonanceStep(), 32);
    }
    second.setInput("cutoff", 0.5f);
    // From 480 to 2400 is 1920 steps of 5 samples, so one sample short of 9600 the index is 2399
    // and the last sample reaches 2400.
    ctx.process(1920 * 5 - 1);
    EXPECT_EQ(second.cutoffIndex(), 2399);
    ctx.process(1);
    EXPECT_EQ(second.cutoffIndex(), 2400);
    ctx.process(100);
    // It then rests at the target, and the other filter on the same context stays at 480.
    EXPECT_EQ(second.cutoffIndex(), 2400);
    EXPECT_EQ(first.cutoffIndex(), 480);
    second.setInput("resonance", 0.0f);
    // From step 32 down to 1 is 31 steps of 5 samples.
    ctx.process(31 * 5);
    EXPECT_EQ(second.resonanceStep(), 1);
}

TEST(ResonantLowPass, SaturationAndGainControlHoldTheOutputBelowFullScale) {
    RatedContext ctx;
    Source src(&ctx);
    OutputPort* sig = src.signal("sig");
    ResonantLowPass vcf(&ctx);  // no cutoff yet: the biquad passes its input
    connect(&vcf, &src, "sig", "sig");
    sig->value = 0.5f;
    ctx.process(1);
    // The output fits x - x^3/6 at unit gain: 0.5 gives 0.5 - 0.125/6 and 2 gives 2 - 8/6.
    EXPECT_FLOAT_EQ(outputValue(vcf), 0.5f - 0.125f / 6.0f);
    sig->value = 2.0f;
    ctx.process(1);
    EXPECT_NEAR(outputValue(vcf), 2.0f - 8.0f / 6.0f, 1e-5f);
    sig->value = 3.0f;  // u = -1.5: the gain drops to 1/1.5 at once
    ctx.process(1);
    EXPECT_NEAR(vcf.gain(), 1.0f / 1.5f, 1e-6f);
    // 3 - 27/6 is -1.5, and scaled by the new gain 1/1.5 it reaches exactly -1.
    EXPECT_NEAR(outputValue(vcf), -1.0f, 1e-6f);
    sig->value = 0.1f;  // and recovers with the 75 ms release (to -60 dB)
    // 3307 samples is about 75 ms at 44.1 kHz; the gap between gain and 1 must shrink to a
    // thousandth.
    ctx.process(3307);
    EXPECT_NEAR(1.0f - vcf.gain(), (1.0f - 1.0f / 1.5f) * 0.001f, 2e-5f);
}

TEST(ResonantLowPass, LowPassAttenuatesAboveTheCutoffAndSilenceClearsTheState) {
    RatedContext ctx;
    Source src(&ctx);
    OutputPort* sig = src.signal("sig");
    ResonantLowPass vcf(&ctx);
    connect(&vcf, &src, "sig", "sig");
    vcf.setInput("resonance", 0.0f);
    vcf.setInput("cutoff", 0.25f);  // about 385 Hz
    auto toneRms = [&](double hz) {
        std::vector<float> out;
        for (int i = 0; i < 8820; ++i) {
            sig->value = 0.25f * float(std::sin(2 * std::numbers::pi * hz * i / 44100.0));
            ctx.process(1);
            out.push_back(outputValue(vcf));
        }
        // RMS of the second half of each burst over the input RMS 0.25/sqrt(2) gives the gain at
        // that frequency.
        return rms(out, 4410) / (0.25 / std::sqrt(2.0));
    };
    EXPECT_NEAR(toneRms(100.0), 1.0, 0.1);
    EXPECT_LT(toneRms(4000.0), 0.02);
    sig->value = 0.0f;
    // A second of silence must bring the output to exactly 0.
    ctx.process(44100);
    EXPECT_EQ(outputValue(vcf), 0.0f);
}

TEST(Filters, OutOfRangeInputsGiveFiniteOutput) {
    const float bad[] = {-1e30f, -1.0f, 2.0f, 1e30f, std::nanf("")};
    for (float value : bad) {
        RatedContext ctx;
        Source src(&ctx);
        OutputPort* sig = src.signal("sig");
        HPF hpf(&ctx);
        ResonantLowPass vcf(&ctx);
        connect(&hpf, &src, "sig", "sig");
        connect(&vcf, &src, "sig", "sig");
        hpf.setInput("frq", value);
        hpf.setInput("Q", value);
        vcf.setInput("cutoff", value);
        vcf.setInput("resonance", value);
        vcf.setInput("gain", value);
        std::vector<float> a, b;
        for (int i = 0; i < 4000; ++i) {
            // A full-scale square of period 50 samples for 2000 samples, then 1e20 times louder.
            sig->value = (i % 50 < 25 ? 1.0f : -1.0f) * (i < 2000 ? 1.0f : 1e20f);
            ctx.process(1);
            a.push_back(outputValue(hpf));
            b.push_back(outputValue(vcf));
        }
        // The HPF output is only required finite over the first half; the low-pass must stay
        // finite and within 1 for the whole run.
        EXPECT_TRUE(allFinite(std::vector<float>(a.begin(), a.begin() + 2000))) << value;
        EXPECT_TRUE(allFinite(b)) << value;
        EXPECT_LE(peak(b), 1.0f) << value;
    }
}

}  // namespace
}  // namespace synth_b::test
