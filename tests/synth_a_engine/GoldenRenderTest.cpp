// A small golden render: a few hundred samples of three busy patches after a
// warm-up, compared with stored values within a small tolerance. It proves that
// a speed-up changed nothing audible.
//
// Regenerate only on purpose, after checking that the change of sound is meant:
//   UPDATE_GOLDEN=1 <build>/tests/synth_a_engine/synth_a_engine_tests --gtest_filter='GoldenRender*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "GoldenSamples.h"

namespace synth_a {
namespace {

using test::EngineFixture;

void busyPatch(ParameterSet& p, int variant) {
    using namespace param;
    p.setReal(osc(1, OscWaveform), 2.f);
    p.setReal(osc(1, OscDetuneLeft), 0.2f);
    p.setReal(osc(2, OscWaveform), variant == 0 ? 5.f : 8.f);
    p.setReal(osc(2, OscCombine), static_cast<float>(variant));  // accumulate, ring, fm
    p.setReal(osc(2, OscFmStrength), 0.7f);
    p.setReal(osc(0, OscPwmRate), 1.3f);
    p.setReal(osc(0, OscAmpEnv), 1.f);
    p.setReal(osc(1, OscPitchLfo), 1.f);
    p.setReal(lfo(0, LfoWave), 1.f);
    p.setReal(lfo(0, LfoRate), 2.f);
    p.setReal(lfo(0, LfoDepth), 0.1f);
    p.setReal(env(0, EnvAttack), 0.3f);
    p.setReal(env(0, EnvDecay), 0.4f);
    p.setReal(env(0, EnvSustain), 0.6f);
    p.setReal(UnisonCount, 3.f);
    p.setReal(UnisonDetune, 0.4f);
    p.setReal(UnisonSpread, 0.6f);
    p.setReal(NoiseMode, 2.f);
    p.setReal(NoiseAmp, 0.2f);
    for (int on : {LowPassOn, HighPassOn, BandPassOn, NotchOn, CombOn}) p.setReal(on, 1.f);
    p.setReal(FilterMode, variant == 1 ? 1.f : 0.f);
    p.setReal(LowPassCutoff, 70.f);
    p.setReal(LowPassCutoffEnv, 1.f);
    p.setReal(HighPassCutoff, 12.f);
    p.setReal(BandPassFrequency, 35.f);
    p.setReal(NotchFrequency, 45.f);
    p.setReal(CombDelay, 1.5f);
    p.setReal(Glide, 0.05f);
    p.setReal(Gain, 10.f);
}

std::vector<float> renderGolden() {
    std::vector<float> samples;
    for (int variant = 0; variant < 3; ++variant) {
        EngineFixture f;
        busyPatch(f.params(), variant);
        f.noteOn(0, 57, 90);
        f.noteOn(0, 64, 110);
        f.render(0, 3000, 300);
        f.noteOff(0, 57);
        const test::Stereo out = f.render(0, 400, 100);
        samples.insert(samples.end(), out.left.begin() + 200, out.left.end());
        samples.insert(samples.end(), out.right.begin() + 200, out.right.end());
    }
    return samples;
}

TEST(GoldenRender, MatchesTheStoredSamples) {
    golden::expectMatchesStored(renderGolden(), std::string(GOLDEN_DIR) + "/engine_render.txt");
}

}  // namespace
}  // namespace synth_a
