/*
 * Tests SynthEngine through EngineFixture, covering MIDI note and controller input, rendering with
 * different host buffer sizes, voice allocation, stealing and glide, and channel sleep. It also
 * checks that output stays finite under extreme or random parameters, and that the parameter and
 * program accessors ignore indices outside their range. Many tests build a fresh EngineFixture,
 * either to change the sample rate or to copy parameters into an engine that has not yet rendered
 * anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineTestSupport.h"

namespace synth_a {
namespace {

using test::EngineFixture;
using test::peak;
using test::Stereo;
using test::zeroCrossingFrequency;

class EngineTest : public ::testing::Test, public EngineFixture {};

TEST_F(EngineTest, MidiBytesRenderCorrectlyPitchedStereo) {
    for (int rate : {44100, 48000}) {
        EngineFixture f;
        f.engine->setSampleRate(rate);
        f.params().setReal(param::osc(0, param::OscWaveform), 1.f);  // sine
        const uint8_t noteOn[3] = {0x90, 69, 100};
        f.engine->midiInput(noteOn, 1, 0);
        // Renders two seconds in 512-frame host calls.
        const Stereo out = f.render(0, rate * 2, 512);
        EXPECT_GT(peak(out.left), 0.05f);
        EXPECT_GT(peak(out.right), 0.05f);
        // The expected pitch is the same for both sample rates.
        EXPECT_NEAR(zeroCrossingFrequency(out.left, rate, 1024), 439.957, 0.02) << rate;
        EXPECT_NEAR(zeroCrossingFrequency(out.right, rate, 1024), 439.957, 0.02) << rate;
    }
}

TEST_F(EngineTest, HostBufferSizeDoesNotChangeTheSamples) {
    params().setReal(param::osc(1, param::OscWaveform), 2.f);
    params().setReal(param::LowPassOn, 1.f);
    params().setReal(param::LowPassCutoff, 40.f);
    params().setReal(param::Glide, 0.05f);
    Stereo reference;
    // The 256-frame run is the reference. The 1-, 64- and 1000-frame runs must match it sample for
    // sample.
    for (int block : {256, 1, 64, 1000}) {
        EngineFixture f;
        // Copies this fixture's program parameters into the fresh engine through their normalised
        // values.
        for (int i = 0; i < kParameterCount; ++i) f.params().setNorm(i, params().norm(i));
        f.noteOn(0, 60);
        f.noteOn(0, 67);
        Stereo a = f.render(0, 32000, block);
        f.noteOff(0, 60);
        f.noteOff(0, 67);
        Stereo b = f.render(0, 32000, block);
        a.left.insert(a.left.end(), b.left.begin(), b.left.end());
        a.right.insert(a.right.end(), b.right.begin(), b.right.end());
        if (block == 256) {
            reference = a;
            EXPECT_GT(peak(a.left), 0.05f);
            continue;
        }
        ASSERT_EQ(a.left, reference.left) << block;
        ASSERT_EQ(a.right, reference.right) << block;
    }
}

TEST_F(EngineTest, SmallHostBuffersRenderOneBlockPer256Frames) {
    noteOn(0, 60);
    // After 64 frames the channel is 64 samples into its 256-sample segment.
    render(0, 64, 64);
    const float timer = core().voices[0].render->pwmTimer[0];
    EXPECT_EQ(core().channels[0].position, 64);
    render(0, 192, 64);
    // The 192 frames that follow finish the same segment, so no new block is rendered and the
    // timer does not move.
    EXPECT_EQ(core().voices[0].render->pwmTimer[0], timer);
    EXPECT_EQ(core().channels[0].position, 0);
    render(0, 1, 1);
    // With the position back at 0, a single frame starts the next block and advances the timer.
    EXPECT_GT(core().voices[0].render->pwmTimer[0], timer);
}

TEST_F(EngineTest, AddModeAddsAndReplaceModeOverwrites) {
    noteOn(0, 60);
    std::vector<float> l(300, 1.f), r(300, 1.f);
    engine->render(0, l.data(), r.data(), 300, RenderMode::Replace);
    // The twin plays the same note from the same start, so its output differs only by the 1.0 that
    // was already in the buffer.
    EngineFixture twin;
    twin.noteOn(0, 60);
    std::vector<float> l2(300, 1.f), r2(300, 1.f);
    twin.engine->render(0, l2.data(), r2.data(), 300, RenderMode::Add);
    for (int i = 0; i < 300; ++i) ASSERT_FLOAT_EQ(l2[i], l[i] + 1.f);
}

TEST_F(EngineTest, VoicesStartReleaseAndFreeThemselves) {
    noteOn(0, 60);
    noteOn(0, 64);
    EXPECT_EQ(activeVoices(), 2);
    const Voice& v = core().voices[0];
    EXPECT_EQ(v.note, 60);
    EXPECT_EQ(v.gate, 1);
    // The note-on velocity of 100 is stored as 100 / 128.
    EXPECT_FLOAT_EQ(v.velocity, 100.f / 128.f);
    EXPECT_EQ(v.program, 0);
    render(0, 512);
    noteOff(0, 60);
    EXPECT_EQ(core().voices[0].gate, 0);
    EXPECT_EQ(core().voices[0].render->modulation.envelope[0].stage, StageRelease);
    EXPECT_EQ(core().voices[1].gate, 1);
    // Once the voice goes inactive, its velocity is reset to 1 and its oscillator amplitude to 0.
    render(0, 256 * 3);  // ramp to zero, then the next block finds nothing sounding
    EXPECT_EQ(activeVoices(), 1);
    EXPECT_FALSE(core().voices[0].active);
    EXPECT_EQ(core().voices[0].velocity, 1.f);
    EXPECT_EQ(core().voices[0].render->oscillators[0].leftAmp, 0.f);
}

TEST_F(EngineTest, NoteOnWithVelocityZeroIsANoteOff) {
    noteOn(2, 50);
    // Status 0x92 is a note-on on channel 2.
    midi(0x92, 50, 0);
    EXPECT_EQ(core().voices[0].gate, 0);
}

TEST_F(EngineTest, MaxPolyOneStealsAndGlidesFromTheLastNote) {
    params().setReal(param::MaxPoly, 1.f);
    params().setReal(param::Glide, 0.1f);
    noteOn(0, 60);
    render(0, 256 * 4);
    const float phaseBefore = core().voices[0].render->oscillators[0].leftPhase;
    noteOn(0, 72);
    EXPECT_EQ(activeVoices(), 1);
    const Voice& v = core().voices[0];
    EXPECT_EQ(v.note, 72);
    // The stolen voice keeps its oscillator phase but its second PWM timer starts again at 0.
    EXPECT_EQ(v.render->oscillators[0].leftPhase, phaseBefore);  // phases kept when stolen
    EXPECT_EQ(v.render->pwmTimer[1], 0.f);
    // Glide starts from the previous note's frequency and moves toward the new note's.
    EXPECT_FLOAT_EQ(v.frequency, noteFrequency(*core().tables, 60));
    EXPECT_FLOAT_EQ(v.targetFrequency, noteFrequency(*core().tables, 72));
}

TEST_F(EngineTest, GlideArrivesInTheEighteenthBlock) {
    params().setReal(param::Glide, 0.1f);
    noteOn(0, 48);
    // With no earlier note there is nothing to glide from, so the first note starts at its own
    // frequency.
    EXPECT_FLOAT_EQ(core().voices[0].frequency, noteFrequency(*core().tables, 48));  // first note
    noteOn(0, 60);
    // Under the default polyphony the second note gets its own voice, index 1, and glides up from
    // note 48.
    const Voice& v = core().voices[1];
    const float target = noteFrequency(*core().tables, 60);
    for (int block = 1; block <= 18; ++block) {
        render(0, 256);
        if (block < 18) {
            EXPECT_LT(v.frequency, target) << block;
        }
    }
    EXPECT_EQ(v.frequency, target);
}

TEST_F(EngineTest, SeventeenthNoteStealsTheLongestRunningVoice) {
    params().setReal(param::MaxPoly, 16.f);
    // One block between notes makes each voice older than the next.
    for (int n = 0; n < 16; ++n) {
        noteOn(0, 40 + n);
        render(0, 256);
    }
    EXPECT_EQ(activeVoices(), 16);
    noteOn(0, 70);
    EXPECT_EQ(activeVoices(), 16);
    // The oldest voice, note 40, is replaced, while the next oldest keeps note 41.
    EXPECT_EQ(core().voices[0].note, 70);
    EXPECT_EQ(core().voices[1].note, 41);
}

TEST_F(EngineTest, NotesOfOtherProgramsAndChannelsGetTheirOwnVoices) {
    params(0).setReal(param::MaxPoly, 1.f);
    // The arguments are channel, note, velocity and program. Program 0 on channel 1, and program 5
    // on channel 0, do not share program 0's single voice on channel 0.
    noteOn(0, 60, 100, 0);
    noteOn(1, 60, 100, 0);
    noteOn(0, 62, 100, 5);
    EXPECT_EQ(activeVoices(), 3);
    noteOn(0, 64, 100, 0);  // steals program 0's voice on channel 0 only
    EXPECT_EQ(activeVoices(), 3);
    EXPECT_EQ(core().voices[0].note, 64);
}

TEST_F(EngineTest, ProgramIndexOutsideTheBankIsIgnored) {
    noteOn(0, 60, 100, 128);
    noteOn(0, 60, 100, -1);
    EXPECT_EQ(activeVoices(), 0);
}

TEST_F(EngineTest, ControllerAllNotesOffFreesOnlyThatChannelAtOnce) {
    noteOn(3, 60);
    noteOn(3, 64);
    noteOn(4, 60);
    render(3, 256);
    // Controller 123 on channel 3 frees both of its voices at once, without a render. The voice on
    // channel 4 stays.
    midi(0xB3, 123, 0);
    EXPECT_EQ(activeVoices(), 1);
    EXPECT_EQ(engine->time(), 0.f);
    // Controller 126 on channel 4 also frees its voice.
    midi(0xB4, 126, 0);
    EXPECT_EQ(activeVoices(), 0);
    midi(0xB4, 7, 100);  // other controllers do nothing
}

TEST_F(EngineTest, ChannelSleepsAfterTheSilentRunAndWakesOnANote) {
    noteOn(0, 60);
    render(0, 256 * 10);
    // While a key is held the channel stays at kQuietPlaying. The note-off resets the count to 0,
    // and silent blocks then count it up to kQuietAsleep.
    EXPECT_EQ(core().channels[0].quiet, kQuietPlaying);
    noteOff(0, 60);
    EXPECT_EQ(core().channels[0].quiet, 0);
    render(0, 256 * 2);  // the voice fades out
    int blocks = 0;
    while (core().channels[0].quiet != kQuietAsleep && blocks < 2000) {
        render(0, 256);
        ++blocks;
    }
    EXPECT_EQ(core().channels[0].quiet, kQuietAsleep);
    EXPECT_NEAR(blocks, 998, 2);
    noteOn(0, 62);
    EXPECT_EQ(core().channels[0].quiet, kQuietPlaying);
    EXPECT_GT(peak(render(0, 1024).left), 0.05f);
}

TEST_F(EngineTest, ChannelSleepsWithHostBlocksThatSpanSegments) {
    // 1000-frame host blocks cover several 256-sample segments per call, so the
    // silent count moves by more than one between the checks at call start.
    noteOn(0, 60);
    render(0, 2048);
    noteOff(0, 60);
    int calls = 0;
    while (core().channels[0].quiet != kQuietAsleep && calls < 1000) {
        render(0, 1000);
        ++calls;
    }
    EXPECT_EQ(core().channels[0].quiet, kQuietAsleep);
    // The bound shows that the count still reaches sleep even though it is checked only at the
    // start of each call.
    EXPECT_LT(calls, 300);
}

TEST_F(EngineTest, NegativeOnlySignalCountsAsSilent) {
    // A unipolar wavetable ring-modulated by a very slow falling sawtooth that
    // starts in its negative half: the voice sounds, but only below zero.
    using namespace param;
    ParameterSet& p = params();
    p.setReal(osc(0, OscWaveform), 9.f);  // wavetable set 4, values in [0, 1]
    p.setReal(osc(1, OscWaveform), 3.f);
    p.setReal(osc(1, OscCombine), 1.f);
    p.setReal(osc(1, OscPitch), 0.1f);  // 0.01 Hz
    p.setReal(osc(1, OscPhaseLeft), 0.6f);
    p.setReal(osc(1, OscPhaseRight), 0.6f);
    p.setReal(Gain, 20.f);
    noteOn(5, 60);
    // Without this the held key would keep the channel at kQuietPlaying and the count would never
    // move.
    core().channels[5].quiet = 0;  // as after a note off, while the key is still held
    const Stereo out = render(5, 256 * 5);
    EXPECT_LT(*std::min_element(out.left.begin(), out.left.end()), -0.01f);
    EXPECT_LE(*std::max_element(out.left.begin(), out.left.end()), 0.f);
    // The count keeps advancing even though the output reaches below -0.01, because it never goes
    // above 0.
    EXPECT_EQ(core().channels[5].quiet, 3 + 4);
}

TEST_F(EngineTest, HighNotesUseTheExtendedNoteTable) {
    noteOn(0, 127);
    const float f = core().voices[0].targetFrequency;
    // Note 127 is about 25085 Hz, above half the default 44100 Hz rate.
    EXPECT_NEAR(f, 16.35f * std::pow(2.f, 127.f / 12.f), 1.f);
    for (float v : render(0, 4096).left) ASSERT_TRUE(std::isfinite(v));
}

TEST_F(EngineTest, SampleRateBelowOneIsIgnored) {
    engine->setSampleRate(0);
    // A rate of 0 is rejected and the engine keeps 44100.
    EXPECT_EQ(engine->sampleRate(), 44100);
    engine->setSampleRate(96000);
    EXPECT_EQ(engine->sampleRate(), 96000);
    // 480 samples is 5 ms at 96000 Hz.
    EXPECT_EQ(core().voiceMemory.combCapacity, 480);  // 5 ms for every voice
}

// Every norm at the same extreme value, including host writes outside 0..1.
class ExtremeParameters : public ::testing::TestWithParam<float> {};

TEST_P(ExtremeParameters, OutputStaysFinite) {
    EngineFixture f;
    for (int i = 0; i < kParameterCount; ++i) f.params().setNorm(i, GetParam());
    f.params().setNorm(param::ArpMode, 0.f);  // the arpeggiator would hold the notes
    for (int n : {0, 36, 60, 96, 127}) f.noteOn(0, n, 127);
    // Renders one second held, then one second after the note-offs, both in 441-frame host calls.
    Stereo out = f.render(0, 44100, 441);
    for (int n : {0, 36, 60, 96, 127}) f.noteOff(0, n);
    Stereo tail = f.render(0, 44100, 441);
    for (const Stereo* s : {&out, &tail})
        for (size_t i = 0; i < s->left.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s->left[i])) << i;
            ASSERT_TRUE(std::isfinite(s->right[i])) << i;
        }
}

// 1.7 and -0.3 are host writes outside 0..1.
INSTANTIATE_TEST_SUITE_P(Norms, ExtremeParameters, ::testing::Values(0.f, 1.f, 1.7f, -0.3f, 0.5f));

TEST(RandomParameters, OutputStaysFinite) {
    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed keeps the run reproducible. Its top 24
    // bits divided by 2^24 give a value in [0, 1).
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (int program = 0; program < 12; ++program) {
        EngineFixture f;
        for (int i = 0; i < kParameterCount; ++i) f.params().setNorm(i, next());
        f.params().setNorm(param::ArpMode, 0.f);
        f.noteOn(0, 40 + program, 100);
        f.noteOn(0, 52 + program, 80);
        Stereo out = f.render(0, 22050, 300);
        for (float v : out.left) ASSERT_TRUE(std::isfinite(v)) << program;
        for (float v : out.right) ASSERT_TRUE(std::isfinite(v)) << program;
    }
}

TEST_F(EngineTest, ParameterAccessorsGuardTheirIndices) {
    engine->setParameter(3, param::Gain, 1.7f);
    EXPECT_FLOAT_EQ(engine->getParameter(3, param::Gain), 1.7f);
    // Program 200 and parameter 249 are out of range, so both writes are ignored and the read
    // returns 0.
    engine->setParameter(200, 0, 0.5f);
    engine->setParameter(0, 249, 0.5f);
    EXPECT_EQ(engine->getParameter(0, 249), 0.f);
    char text[32] = "";
    EXPECT_TRUE(engine->getParameterDisplay(3, param::Gain, text, sizeof text));
    // A normalised gain of 1.7 displays as 20.00.
    EXPECT_STREQ(text, "20.00");
    engine->setProgramName(3, "A rather long program name that is cut");
    engine->getProgramName(3, text, sizeof text);
    // The name is cut to 23 characters even though the buffer holds 32, so the 32-byte buffer is
    // not what limits it.
    EXPECT_STREQ(text, "A rather long program n");
}

}  // namespace
}  // namespace synth_a
