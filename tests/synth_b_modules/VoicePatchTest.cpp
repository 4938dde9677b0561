/*
 * Builds one hand-wired voice (saw, resonant low-pass, balance, envelope-driven attenuator) and
 * plays a note through it. The tests check pitch, loudness after balancing, spectral purity,
 * silence after release, and that the block size leaves the samples unchanged.
 */
#include <gtest/gtest.h>

#include "ModuleTestSupport.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/Balance.h"
#include "synth_b/modules/ResonantLowPass.h"
#include "synth_b/modules/Saw.h"

namespace synth_b::test {
namespace {

// One voice wired by hand: saw -> low-pass -> balance (against the raw saw)
// -> attenuator whose gain is an envelope.
struct OneVoice {
    RatedContext ctx;
    ADSR envelope{&ctx, 1};
    Saw saw{&ctx};
    ResonantLowPass vcf{&ctx};
    Balance balance{&ctx};
    Attenuator vca{&ctx};

    // In each connect call the third name is the source's output and the fourth is the
    // destination's input. The balance takes the raw saw on "pow" and the filtered saw on "sig".
    OneVoice() {
        connect(&vcf, &saw, "sig", "sig");
        connect(&balance, &saw, "sig", "pow");
        connect(&balance, &vcf, "sig", "sig");
        connect(&vca, &balance, "sig", "sig");
        connect(&vca, &envelope, "sig0", "amp");
        envelope.setInput("a", 0.1f);
        envelope.setInput("d", 0.3f);
        envelope.setInput("s", 0.7f);
        envelope.setInput("r", 0.1f);
        vcf.setInput("resonance", 0.2f);
        vcf.setInput("cutoff", 0.6f);  // about 2.2 kHz
    }

    void noteOn(double hz) {
        saw.setInput("frq", float(hz / ctx.nyquist));
        saw.setInput("amp", 1.0f);
        saw.start();
        // trig0 at 1 opens envelope channel 0. Setting it back to 0 starts the release.
        envelope.setInput("trig0", 1.0f);
    }
};

// The note is held for 22050 samples, half a second at 44100 Hz, and then released for as long.
// The sustain window starts at sample 11025, so attack and decay are left out.
TEST(VoicePatch, RendersABandLimitedNoteThatEndsInSilence) {
    OneVoice voice;
    voice.noteOn(440.0);
    std::vector<float> held, raw;
    for (int i = 0; i < 22050; ++i) {
        voice.ctx.process(1);
        held.push_back(outputValue(voice.vca));
        raw.push_back(outputValue(voice.saw));
    }
    voice.envelope.setInput("trig0", 0.0f);
    std::vector<float> released = render(voice.ctx, voice.vca, 22050);

    EXPECT_TRUE(allFinite(held));
    EXPECT_TRUE(allFinite(released));
    EXPECT_LE(peak(held), 1.0f);
    std::vector<float> sustain(held.begin() + 11025, held.end());
    EXPECT_NEAR(pitchByCrossings(sustain, 44100, 0.1), 440.0, 1.0);
    // The balance restores the raw saw's loudness under the envelope's
    // sustain level of 0.7.
    EXPECT_NEAR(rms(sustain), 0.7 * rms(raw, 11025), 0.01);
    std::vector<float> window(sustain.begin(), sustain.begin() + 8192);
    // 440/22050 × 0.5 ≈ 0.0099773, and 1024 divided by that truncates to 102632. That gives 44100
    // × 1024 / 102632 ≈ 440.003 Hz.
    double actual = 44100 * 1024.0 / std::trunc(1024.0 / (float(440.0 / 22050.0) * 0.5f));
    EXPECT_LT(inharmonicEnergyFraction(window, 44100, actual), 0.002);
    EXPECT_EQ(voice.envelope.state(0), ADSR::Idle);
    // The last 4410 samples (0.1 s) must be exact zeros, not just quiet.
    for (size_t i = released.size() - 4410; i < released.size(); ++i) EXPECT_EQ(released[i], 0.0f);
}

TEST(VoicePatch, BlockSizesDoNotChangeTheSamples) {
    std::vector<float> reference;
    for (int block : {1, 17, 64, 4096}) {
        OneVoice voice;
        voice.noteOn(330.0);
        std::vector<float> out;
        for (int done = 0; done < 8192; done += block) {
            voice.ctx.process(block);
            out.push_back(outputValue(voice.vca));
        }
        // Compare the value after each block boundary with the single-sample run.
        if (block == 1) {
            reference = out;
            continue;
        }
        // Output after block i is compared with single-sample index (i + 1) × block − 1; for block
        // 17, i = 0 is compared with reference[16]. The final partial block is skipped.
        for (size_t i = 0; (i + 1) * block <= reference.size(); ++i)
            ASSERT_EQ(out[i], reference[(i + 1) * block - 1]) << block << " " << i;
    }
}

}  // namespace
}  // namespace synth_b::test
