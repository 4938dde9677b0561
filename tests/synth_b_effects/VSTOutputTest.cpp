/*
 * Checks VSTOutput, which turns per-channel signal and amp inputs into samples written to two host
 * buffers, with panning gains set from a control object's "panning" message and a stereo switch.
 * OutputRig feeds constant sig0/amp0 and sig1/amp1 values from one Source and turns stereo mode
 * on. render() then runs one sample of the context into two floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EffectsTestSupport.h"
#include "synth_b/modules/Delay.h"
#include "synth_b/modules/VSTOutput.h"

namespace synth_b::test {
namespace {

// The output with a stand-in control object and constant test signals.
struct OutputRig {
    ProcessContext ctx;
    Source control{&ctx};
    OutputPort* panning = control.message("panning");
    OutputPort* stereo = control.message("stereo_switch");
    Source signals{&ctx};
    VSTOutput output{&ctx, &control};

    OutputRig(float left, float leftGain, float right, float rightGain) {
        for (auto [name, value] : {std::pair{"sig0", left}, std::pair{"amp0", leftGain},
                                   std::pair{"sig1", right}, std::pair{"amp1", rightGain}}) {
            signals.signal(name)->value = value;
            connect(&output, &signals, name, name);
        }
        // Each rig starts in stereo, so tests that want mono must switch it off themselves.
        emit(stereo, 1.0f);
    }

    std::pair<float, float> render() {
        // Presetting -1 makes a channel the output failed to write show up as a mismatch.
        float left = -1.0f, right = -1.0f;
        output.setBuffers(&left, &right);
        ctx.process(1);
        return {left, right};
    }
};

TEST(VSTOutput, GivesTheContextItsFirstRateAndStartsCentred) {
    ProcessContext ctx;
    Source control(&ctx);
    // The message exists and reads 0 (fully left), yet the gains below are centred, so
    // construction does not apply the control's current panning.
    control.message("panning");  // at 0 (fully left) while the output is built
    VSTOutput output(&ctx, &control);
    EXPECT_EQ(ctx.sampleRate, 44100);
    EXPECT_EQ(ctx.nyquist, 22050.0f);
    EXPECT_FLOAT_EQ(output.leftGain(), std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(output.rightGain(), std::sqrt(0.5f));
}

TEST(VSTOutput, PanningIsConstantPowerAndIgnoresValuesOutsideTheRange) {
    struct Case {
        float pan;
        float left, right;  // expected gains
    };
    const float half = std::sqrt(0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Case c : {Case{0.5f, half, half}, Case{0.0f, 1.0f, 0.0f}, Case{1.0f, 0.0f, 1.0f},
                   Case{0.25f, std::sqrt(0.75f), 0.5f}, Case{1.5f, half, half},
                   Case{-0.1f, half, half}, Case{nan, half, half}}) {
        // Channel products are 0.8 * 0.5 = 0.4 on the left and -0.6 * 0.5 = -0.3 on the right. Pan
        // 0.25 gives gains sqrt(0.75) and sqrt(0.25) = 0.5. Pans 1.5, -0.1 and NaN leave the
        // centred sqrt(0.5) gains in place.
        OutputRig rig(0.8f, 0.5f, -0.6f, 0.5f);
        emit(rig.panning, c.pan);
        auto [left, right] = rig.render();
        EXPECT_FLOAT_EQ(left, c.left * 0.4f) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(right, c.right * -0.3f) << "pan " << c.pan;
    }
}

TEST(VSTOutput, MonoModeSendsTheLeftSignalToBothChannels) {
    OutputRig rig(0.8f, 0.5f, -0.6f, 0.5f);
    emit(rig.panning, 0.25f);
    emit(rig.stereo, 0.0f);
    EXPECT_EQ(rig.output.stereoMode(), VSTOutput::kMono);
    auto [left, right] = rig.render();
    // In mono both channels carry sig0 * amp0 = 0.4, and the two pan gains still apply.
    EXPECT_FLOAT_EQ(left, std::sqrt(0.75f) * 0.4f);
    EXPECT_FLOAT_EQ(right, 0.5f * 0.4f);

    // Reconnecting a signal in mono keeps the right channel on the left signal.
    Source other(&rig.ctx);
    other.signal("sig0")->value = 1.0f;
    connect(&rig.output, &other, "sig0", "sig0");
    std::tie(left, right) = rig.render();
    // The new sig0 source gives 1 * 0.5, so the right channel reads 0.5 * 0.5.
    EXPECT_FLOAT_EQ(right, 0.5f * 0.5f);

    emit(rig.stereo, 1.0f);
    std::tie(left, right) = rig.render();
    // Back in stereo, the right channel returns to sig1: 0.5 * -0.3.
    EXPECT_FLOAT_EQ(right, 0.5f * -0.3f);
}

// One block: each loop pass writes the next sample of both buffers, and sees
// the current sample of the modules stepped before it.
TEST(VSTOutput, WritesOneSamplePerPassAndAdvances) {
    ProcessContext ctx;
    // With no control object, panning arrives as a plain input instead.
    VSTOutput output(&ctx, nullptr);
    Source source(&ctx);
    source.signal("sig")->value = 1.0f;
    // With mix 1 the delay passes only its 3-sample-late input. Samples 0 to 2 are therefore 0 and
    // later samples are 1.
    Delay delay(&ctx, 3);
    connect(&delay, &source, "sig", "sig");
    delay.setInput("mix", 1.0f);
    connect(&output, &delay, "sig", "sig0");
    connect(&output, &delay, "sig", "sig1");
    output.setInput("amp0", 1.0f);
    output.setInput("amp1", 2.0f);
    output.setInput("panning", 0.5f);

    std::vector<float> left(8, -1.0f), right(8, -1.0f);
    output.setBuffers(left.data(), right.data());
    ctx.process(8);
    const float g = std::sqrt(0.5f);
    for (int n = 0; n < 8; ++n) {
        float expected = n < 3 ? 0.0f : 1.0f;
        EXPECT_FLOAT_EQ(left[n], g * expected) << n;
        EXPECT_FLOAT_EQ(right[n], g * 2.0f * expected) << n;
    }
}

}  // namespace
}  // namespace synth_b::test
