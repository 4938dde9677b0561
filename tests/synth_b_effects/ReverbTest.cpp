/*
 * Tests the Reverb module on whole stereo blocks, as the plug-in calls it: line lengths scaled
 * from their 44.1 kHz tuning and capped at the 192 kHz room, wet and dry levels, a room that
 * starts empty once the wet level rises from 0, width, both inputs feeding both banks, freeze, and
 * a tail that ends in exact zeros. Controls are written with 0 ... 1 values through setInput, as
 * the control object writes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "EffectsTestSupport.h"
#include "synth_b/modules/Reverb.h"

namespace synth_b::test {
namespace {

struct Stereo {
    std::vector<float> left, right;
};

// A reverb with its controls written as the control object would write them
// (0 ... 1 values), run over whole blocks like the plug-in does.
struct ReverbRig {
    RatedContext ctx;
    // Held through a pointer, so every rig gets its own reverb with its own lines.
    std::unique_ptr<Reverb> reverb = std::make_unique<Reverb>(&ctx);

    void set(const char* input, float value) { reverb->setInput(input, value); }

    // Runs over the buffers in place, in blocks of blockSize with a shorter last block: 5000
    // frames at 300 give 16 blocks of 300 and one of 200.
    Stereo run(Stereo block, int blockSize = 512) {
        for (size_t start = 0; start < block.left.size(); start += size_t(blockSize)) {
            int frames = int(std::min(block.left.size() - start, size_t(blockSize)));
            reverb->processBlock(&block.left[start], &block.right[start], frames);
        }
        return block;
    }
};

Stereo silence(size_t n) { return {std::vector<float>(n, 0.0f), std::vector<float>(n, 0.0f)}; }

Stereo impulse(size_t n, float left, float right) {
    Stereo s = silence(n);
    s.left[0] = left;
    s.right[0] = right;
    return s;
}

// Sum of squares over the half-open range from ... to.
double energy(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return sum;
}

// The lines are tuned at 44.1 kHz and keep their durations at other rates, up
// to the 192 kHz room they are allocated with.
TEST(Reverb, LineLengthsScaleWithTheRate) {
    struct Case {
        int rate;
        int firstLeftComb, lastRightComb, firstLeftAllPass;
    };
    const Case cases[] = {
        {44100, 1116, 1640, 556}, {48000, 1215, 1785, 605}, {96000, 2429, 3570, 1210},
        {192000, 4859, 7140, 2421}, {384000, 4859, 7140, 2421},
    };
    for (const Case& c : cases) {
        RatedContext ctx;
        Reverb reverb(&ctx);
        ctx.setSampleRate(c.rate);
        // The new rate is only applied to the lines by the explicit updateSampleRate call.
        reverb.updateSampleRate();
        EXPECT_EQ(reverb.comb(0, 0).length, c.firstLeftComb) << c.rate;
        EXPECT_EQ(reverb.comb(1, Reverb::kCombs - 1).length, c.lastRightComb) << c.rate;
        EXPECT_EQ(reverb.allPass(0, 0).length, c.firstLeftAllPass) << c.rate;
    }
}

TEST(Reverb, WetZeroAndDryHalfReturnsTheInputUnchanged) {
    ReverbRig rig;
    rig.set("wet", 0.0f);
    // Dry 0.5 passes the input at unity; dry 0.25 halves it, as the next test checks.
    rig.set("dry", 0.5f);
    Stereo input{noise(5000, 1), noise(5000, 2)};
    Stereo out = rig.run(input, 300);
    EXPECT_EQ(out.left, input.left);
    EXPECT_EQ(out.right, input.right);
}

// With wet 0 the room is skipped; raising the wet level afterwards sounds like
// a fresh reverb that starts listening there, while a frozen room keeps running.
TEST(Reverb, RoomStartsEmptyWhenTheWetLevelRisesAgain) {
    ReverbRig wasDry, fresh;
    wasDry.set("dry", 0.25f);
    wasDry.run(impulse(3000, 1.0f, -1.0f));  // fully wet: the room fills
    wasDry.set("wet", 0.0f);
    Stereo dryOnly = wasDry.run({noise(5000, 5), noise(5000, 6)});
    for (size_t i = 0; i < dryOnly.left.size(); ++i)
        ASSERT_EQ(dryOnly.left[i], noise(5000, 5)[i] * 0.5f) << i;
    wasDry.set("wet", 1.0f / 3.0f);
    fresh.set("dry", 0.25f);
    fresh.set("wet", 1.0f / 3.0f);
    const Stereo in = {noise(8000, 7), noise(8000, 8)};
    Stereo a = wasDry.run(in), b = fresh.run(in);
    // The same output as a rig that never had the impulse shows that the room was emptied while it
    // was skipped.
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);

    ReverbRig frozen;
    frozen.run(impulse(3000, 1.0f, 1.0f));
    // Freeze is set before the wet level drops, so the room keeps its tail instead of being
    // emptied.
    frozen.set("mode", 1.0f);
    frozen.set("wet", 0.0f);
    frozen.run(silence(3000));
    frozen.set("wet", 1.0f / 3.0f);
    EXPECT_GT(energy(frozen.run(silence(3000)).left, 0, 3000), 0.0) << "the frozen tail is kept";
}

TEST(Reverb, StartsFullyWetWithoutDry) {
    ReverbRig rig;
    EXPECT_EQ(rig.reverb->wet1(), 1.0f);
    EXPECT_EQ(rig.reverb->wet2(), 0.0f);
    EXPECT_EQ(rig.reverb->dry(), 0.0f);
    // The input gain is 0.015 and the comb feedback 0.84 at their starting settings.
    EXPECT_EQ(rig.reverb->gain(), 0.015f);
    EXPECT_FLOAT_EQ(rig.reverb->comb(1, 7).feedback, 0.84f);
    Stereo out = rig.run(impulse(3000, 1.0f, 0.0f));
    EXPECT_EQ(out.left[0], 0.0f) << "no dry path";
    EXPECT_GT(energy(out.left, 0, 3000), 0.0);
}

// Width 1 keeps each channel's reverb in its own channel; width 0 gives both
// channels half of each.
TEST(Reverb, WidthSpreadsTheTwoReverbsAcrossTheChannels) {
    ReverbRig wide, narrow;
    narrow.set("width", 0.0f);
    const size_t n = 20000;
    Stereo a = wide.run(impulse(n, 1.0f, 0.0f));
    Stereo b = narrow.run(impulse(n, 1.0f, 0.0f));
    EXPECT_NE(a.left, a.right) << "the two comb banks have their own tunings";
    EXPECT_EQ(b.left, b.right);
    // At width 0 each channel is the average of the two channels at width 1.
    for (size_t i = 0; i < n; ++i)
        ASSERT_NEAR(b.left[i], 0.5f * (a.left[i] + a.right[i]), 1e-6f) << "frame " << i;
}

TEST(Reverb, BothChannelsFeedBothCombBanks) {
    ReverbRig fromLeft, fromRight, fromBoth;
    const size_t n = 10000;
    Stereo l = fromLeft.run(impulse(n, 1.0f, 0.0f));
    Stereo r = fromRight.run(impulse(n, 0.0f, 1.0f));
    Stereo b = fromBoth.run(impulse(n, 0.5f, 0.5f));
    EXPECT_GT(energy(l.right, 0, n), 0.0) << "a left impulse reaches the right bank";
    // Impulses of 1 on the left, 1 on the right and 0.5 on both give identical outputs, so the
    // banks hear the two inputs summed.
    EXPECT_EQ(l.left, r.left);
    EXPECT_EQ(l.right, r.right);
    EXPECT_EQ(l.left, b.left);
    EXPECT_EQ(l.right, b.right);
}

// Freeze keeps the tail circulating without loss and ignores new input.
TEST(Reverb, FreezeHoldsTheTailAndIgnoresInput) {
    const size_t second = 44100;
    ReverbRig quiet, noisy, plain;
    // All three rigs get the same half second of input, so they start from the same room.
    for (ReverbRig* rig : {&quiet, &noisy, &plain}) rig->run(impulse(second / 2, 1.0f, -0.3f));
    quiet.set("mode", 1.0f);
    noisy.set("mode", 1.0f);
    // Freeze sets the input gain to 0, which is why new input cannot reach the room.
    EXPECT_EQ(quiet.reverb->gain(), 0.0f);

    Stereo held = quiet.run(silence(5 * second));
    Stereo heldNoisy = noisy.run({noise(5 * second, 3), noise(5 * second, 4)});
    Stereo decayed = plain.run(silence(5 * second));
    EXPECT_EQ(held.left, heldNoisy.left);
    EXPECT_EQ(held.right, heldNoisy.right);

    const size_t window = second / 4;
    double start = energy(held.left, 0, window);
    double end = energy(held.left, 5 * second - window, 5 * second);
    ASSERT_GT(start, 0.0);
    EXPECT_GT(end, 0.5 * start) << "the frozen tail sustains";
    // Without freeze the same tail drops below a millionth of the starting energy within five
    // seconds.
    EXPECT_LT(energy(decayed.left, 5 * second - window, 5 * second), 1e-6 * start);

    // Leaving freeze resumes the decay.
    quiet.set("mode", 0.0f);
    // Leaving freeze restores the input gain of 0.015.
    EXPECT_EQ(quiet.reverb->gain(), 0.015f);
    Stereo after = quiet.run(silence(5 * second));
    EXPECT_LT(energy(after.left, 5 * second - window, 5 * second), 1e-6 * start);
}

TEST(Reverb, TailEndsInExactZerosWithoutDenormals) {
    ReverbRig rig;
    Stereo in = impulse(44100 * 20, 1.0f, 1.0f);
    in.left[1] = 1e-40f;
    // Twenty seconds in blocks of 1024, with a denormal right behind the impulse on the left.
    Stereo out = rig.run(in, 1024);
    for (const std::vector<float>* channel : {&out.left, &out.right}) {
        for (size_t i = 0; i < channel->size(); ++i) {
            ASSERT_TRUE(std::isfinite((*channel)[i])) << i;
            ASSERT_FALSE(isDenormal((*channel)[i])) << i;
        }
        // The last sample of each channel must be exactly zero, not merely small.
        EXPECT_EQ(channel->back(), 0.0f);
    }
}

}  // namespace
}  // namespace synth_b::test
