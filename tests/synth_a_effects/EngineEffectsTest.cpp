// The effect chain and the arpeggiator as the engine drives them: through MIDI
// bytes and render calls of SynthEngine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth_a/engine/EngineCore.h"
#include "synth_a/engine/SynthEngine.h"

namespace synth_a {
namespace {

struct EngineFixture : ::testing::Test {
    SynthEngine* engine = SynthEngine::create();

    EngineFixture() {
        for (int p = 0; p < SynthEngine::kPrograms; ++p) engine->loadDefaultParameters(p);
    }
    ~EngineFixture() override { SynthEngine::free(engine); }

    ParameterSet& params() { return engine->core().programs[0].parameters; }
    ChannelStrip& channel() { return engine->core().channels[0]; }
    void midi(uint8_t status, uint8_t note, uint8_t velocity) {
        const uint8_t bytes[3] = {status, note, velocity};
        engine->midiInput(bytes, 1, 0);
    }
    std::vector<float> render(int frames, std::vector<float>* right = nullptr) {
        std::vector<float> left(frames), r(frames);
        for (int done = 0; done < frames; done += 256)
            engine->render(0, left.data() + done, r.data() + done, std::min(256, frames - done),
                           RenderMode::Replace);
        if (right) *right = r;
        return left;
    }
    int activeVoices() {
        int n = 0;
        for (const Voice& v : engine->core().voices) n += v.active;
        return n;
    }
    // A short plucked sine: the amplitude follows envelope 1, which decays to 0.
    void pluck() {
        ParameterSet& p = params();
        p.setReal(param::osc(0, param::OscWaveform), 1.f);
        p.setReal(param::osc(0, param::OscAmpEnv), 1.f);
        p.setReal(param::env(0, param::EnvDecay), 0.1f);
        p.setReal(param::env(0, param::EnvSustain), 0.f);
        p.setReal(param::env(0, param::EnvRelease), 0.05f);
    }
};

float peak(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0.f;
    for (size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

bool finite(const std::vector<float>& x) {
    for (float v : x)
        if (!std::isfinite(v)) return false;
    return true;
}

TEST_F(EngineFixture, EveryEffectOnWithTheArpeggiatorRunning) {
    ParameterSet& p = params();
    pluck();
    for (int on : {param::ChorusOn, param::PhaserOn, param::DistortionOn, param::DelayOn,
                   param::ReverbOn, param::EqualiserOn})
        p.setReal(on, 1.f);
    p.setReal(param::DistortionBitDepth, 0.7f);
    p.setReal(param::DistortionType, 0.3f);
    p.setReal(param::Eq1000, 4.f);
    p.setReal(param::ArpMode, 1.f);
    p.setReal(param::ArpTempo, 120.f);
    p.setReal(param::ArpLength, 8.f);
    for (int s = 0; s < 8; ++s) p.setReal(param::ArpPattern1 + s, s % 2 == 0 ? 1.f : 0.f);
    p.setReal(param::ArpNoteOrder, 3.f);
    midi(0x90, 67, 100);
    midi(0x90, 60, 100);
    midi(0x90, 64, 100);

    // Steps every 0.125 s with every other one on: a new note each quarter second,
    // low to high.
    const double callSeconds = 256.0 / 44100.0;
    std::vector<int> played;
    std::vector<double> playedAt;
    std::vector<float> left, right;
    for (int call = 0; call < 2 * 44100 / 256; ++call) {
        std::vector<float> r;
        const std::vector<float> l = render(256, &r);
        left.insert(left.end(), l.begin(), l.end());
        right.insert(right.end(), r.begin(), r.end());
        int held = 0, heldNote = -1;
        for (const Voice& v : engine->core().voices)
            if (v.active && v.gate) ++held, heldNote = v.note;
        ASSERT_LE(held, 1) << "each step releases the note of the one before";
        if (held == 1 && (played.empty() || played.back() != heldNote)) {
            played.push_back(heldNote);
            playedAt.push_back(call * callSeconds);
        }
    }
    EXPECT_EQ(played, (std::vector<int>{60, 64, 67, 60, 64, 67, 60, 64}));
    for (size_t i = 0; i < playedAt.size(); ++i)
        EXPECT_NEAR(playedAt[i], 0.25 * static_cast<double>(i), callSeconds) << i;
    EXPECT_TRUE(finite(left));
    EXPECT_TRUE(finite(right));
    EXPECT_GT(peak(left), 0.05f);
    EXPECT_GT(peak(right), 0.05f);
}

TEST_F(EngineFixture, EffectTailsRingOnAfterTheVoicesUntilTheChannelSleeps) {
    ParameterSet& p = params();
    pluck();
    p.setReal(param::DelayOn, 1.f);
    p.setReal(param::DelayLeft, 300.f);
    p.setReal(param::DelayRight, 300.f);
    p.setReal(param::DelayDecay, 0.6f);
    p.setReal(param::ReverbOn, 1.f);
    // Whole blocks throughout, so that each render call is one silence-test segment.
    midi(0x90, 69, 127);
    render(17 * 256);
    midi(0x80, 69, 0);
    int frames = 0;
    while (activeVoices() > 0 && frames < 10 * 44100) {
        render(256);
        frames += 256;
    }
    ASSERT_EQ(activeVoices(), 0);
    // The voices are gone; the echoes of the delay and the reverb still sound.
    const std::vector<float> tail = render(172 * 256);
    EXPECT_GT(peak(tail), 0.02f);
    EXPECT_TRUE(finite(tail));

    // Once the tail has stayed below the silence threshold for long enough the
    // channel sleeps: nothing is rendered and the effect memories freeze.
    frames = 0;
    while (channel().quiet < kQuietAsleep && frames < 60 * 44100) {
        render(256);
        frames += 256;
    }
    ASSERT_EQ(channel().quiet, kQuietAsleep);
    const std::vector<float> asleep = render(44100);
    EXPECT_EQ(peak(asleep), 0.f);
}

TEST_F(EngineFixture, ChannelsKeepTheirOwnTails) {
    ParameterSet& p = params();
    pluck();
    p.setReal(param::DelayOn, 1.f);
    p.setReal(param::DelayDecay, 0.6f);
    midi(0x90, 69, 127);  // channel 0 only
    render(44100);
    std::vector<float> l(4096), r(4096);
    engine->render(1, l.data(), r.data(), 4096, RenderMode::Replace);
    EXPECT_EQ(peak(l), 0.f);  // channel 1 never played and has no effect program
    EXPECT_GT(peak(render(44100)), 0.01f);
}

}  // namespace
}  // namespace synth_a
