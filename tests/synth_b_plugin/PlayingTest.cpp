// Playing synth B through the host interface: pitch at several sample rates,
// MIDI messages, the silent-block path, the reverb tail and host block sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CorvelHost.h"

namespace synth_b::test {
namespace {

double playA4(vst2::HostedPlugin& plugin, double rate) {
    plainTone(plugin);
    plugin.sendEvents({noteOn(69)});
    render(plugin, seconds(0.3, rate));
    const Stereo tone = render(plugin, seconds(1.0, rate));
    plugin.sendEvents({noteOff(69)});
    render(plugin, seconds(2.0, rate));
    return measureFrequency(tone.left, rate);
}

// A4 sounds at 440 Hz whatever the rate, on a fresh instance and on one
// instance whose host changes the rate (retuned and reloaded).
TEST(CorvelPlaying, A4Is440HertzAtEverySampleRate) {
    auto reused = loadCorvel();
    ASSERT_TRUE(reused);
    for (double rate : {44100.0, 48000.0, 96000.0}) {
        SCOPED_TRACE(rate);
        auto fresh = startCorvel(rate);
        ASSERT_TRUE(fresh);
        EXPECT_NEAR(playA4(*fresh, rate), 440.0, 0.5);
        reused->start(rate, 512);
        EXPECT_NEAR(playA4(*reused, rate), 440.0, 0.5);
        reused->stop();
    }
}

TEST(CorvelPlaying, PitchBendMovesTheOscillatorsByTheBenderDepth) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    plainTone(*plugin);
    plugin->setParameter(kBenderDcoParam, 1.0f);  // one octave per full bend
    plugin->sendEvents({midiEvent(0xE0, 127, 127), noteOn(69)});
    EXPECT_NEAR(plugin->getParameter(0), (16383.0f / 8192.0f - 1.0f + 1.0f) / 2.0f, 1e-6f);
    render(*plugin, seconds(0.3));
    const double up = measureFrequency(render(*plugin, seconds(1.0)).left, 44100.0);
    EXPECT_NEAR(up, 440.0 * std::pow(2.0, 16383.0 / 8192.0 - 1.0), 1.0);

    plugin->sendEvents({midiEvent(0xE0, 0, 64)});  // centre
    render(*plugin, seconds(0.1));
    EXPECT_NEAR(measureFrequency(render(*plugin, seconds(1.0)).left, 44100.0), 440.0, 0.5);
}

// Renders until a whole block comes out exactly silent; the number of
// blocks, or -1 when that did not happen within `limit` blocks.
int64_t blocksUntilSilent(vst2::HostedPlugin& plugin, int64_t limit, int32_t block = 512) {
    for (int64_t b = 0; b < limit; ++b)
        if (render(plugin, block, block).allZero()) return b;
    return -1;
}

TEST(CorvelPlaying, NotesSoundAndStopThroughProcessEvents) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    EXPECT_TRUE(render(*plugin, 4096).allZero());
    plugin->sendEvents({noteOn(60), noteOn(64)});
    EXPECT_GT(render(*plugin, seconds(0.5)).peak(), 1e-3f);
    plugin->sendEvents({noteOff(60), midiEvent(0x90, 64, 0)});  // velocity 0 is a note-off
    EXPECT_GE(blocksUntilSilent(*plugin, seconds(10.0) / 512), 0);
    EXPECT_TRUE(render(*plugin, 4096).allZero());
}

// The arpeggio follows the host's tempo: the plug-in asks for it (tempo and
// musical position) before every block, silent ones included.
TEST(CorvelPlaying, AsksTheHostForItsTempoBeforeEveryBlock) {
    for (bool hostHasTime : {true, false}) {
        auto plugin = startCorvel();
        ASSERT_TRUE(plugin);
        plugin->transport().provideTimeInfo = hostHasTime;
        EXPECT_EQ(plugin->log().wantEvents, 1);  // resume asks for MIDI
        plugin->clearLog();
        render(*plugin, 5 * 256, 256);
        plugin->sendEvents({noteOn(60)});
        render(*plugin, 3 * 256, 256);
        const std::vector<int32_t> expected(8, vst2::kVstTempoValid | vst2::kVstPpqPosValid);
        EXPECT_EQ(plugin->log().timeRequests, expected);
    }
}

// Controller 123 releases every voice; without it the same chord still sounds.
TEST(CorvelPlaying, AllNotesOffReleasesEveryVoice) {
    auto held = startCorvel();
    auto stopped = startCorvel();
    ASSERT_TRUE(held && stopped);
    for (auto* plugin : {held.get(), stopped.get()}) {
        plugin->sendEvents({noteOn(48), noteOn(55), noteOn(60), noteOn(64)});
        render(*plugin, seconds(0.3));
    }
    stopped->sendEvents({midiEvent(0xB3, 123, 0)});
    const int64_t blocks = blocksUntilSilent(*stopped, seconds(10.0) / 512);
    ASSERT_GE(blocks, 0);
    EXPECT_GT(render(*held, (blocks + 1) * 512).peak(), 1e-3f);
}

// MIDI data bytes are 7-bit; a host that sends more cannot reach past the
// instrument's tables, and events of other types are skipped.
TEST(CorvelPlaying, MalformedEventsAreHarmless) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    vst2::VstMidiEvent sysex = midiEvent(0xF0, 0x7E, 0x7F);
    sysex.type = vst2::kVstSysExType;
    plugin->sendEvents({midiEvent(0x90, 0xFF, 0xFF), midiEvent(0xB0, 0xFF, 0xFF), midiEvent(0xC0, 0xFF, 0),
                        midiEvent(0xE0, 0xFF, 0xFF), midiEvent(0xF8, 0, 0), sysex});
    const Stereo out = render(*plugin, seconds(0.5));
    EXPECT_TRUE(out.allFinite());
    EXPECT_LT(out.peak(), 8.0f);
    EXPECT_GE(plugin->program(), 0);
    EXPECT_LT(plugin->program(), 125);
}

// Volume and pan controllers go straight to their controls.
TEST(CorvelPlaying, VolumeControllerSetsTheVolumeParameter) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    plugin->sendEvents({midiEvent(0xB0, 7, 127), midiEvent(0xB0, 10, 0)});
    EXPECT_FLOAT_EQ(plugin->getParameter(4), 127.0f * 0.007874016f);
    EXPECT_FLOAT_EQ(plugin->getParameter(47), 0.0f);
}

// Construction leaves every envelope releasing from level 0, so the graph runs
// for the first block of a new instance. Tests that compare instances run
// that block first, in one piece, so that all of them start alike.
void settleAfterConstruction(vst2::HostedPlugin& plugin) { render(plugin, 4096, 4096); }

// With no voice sounding and a silent previous block, the graph is not run:
// the output is zeros and nothing moves, so a note played after any amount of
// silence renders exactly as one played at once (LFO, noise and chorus
// modulation included).
TEST(CorvelPlaying, SilentBlocksDoNotRunTheGraph) {
    auto prepare = [](vst2::HostedPlugin& plugin) {
        plugin.setParameter(kDcoLfoParam, 1.0f);
        plugin.setParameter(kLfoRateParam, 1.0f);
        plugin.setParameter(kChorusIIParam, 1.0f);
        plugin.setParameter(kPhaserRateParam, 0.7f);
        plugin.setParameter(kArpeggioSwitchParam, 1.0f);
    };
    auto early = startCorvel();
    auto late = startCorvel();
    ASSERT_TRUE(early && late);
    // After the first block every voice is idle; the next block parks them.
    for (auto* plugin : {early.get(), late.get()}) {
        prepare(*plugin);
        settleAfterConstruction(*plugin);
        EXPECT_TRUE(render(*plugin, 512).allZero());
    }
    const Stereo silence = render(*late, seconds(3.0), 300);
    EXPECT_TRUE(silence.allZero());
    for (auto* plugin : {early.get(), late.get()}) plugin->sendEvents({noteOn(57), noteOn(64)});
    const Stereo a = render(*early, seconds(1.0));
    const Stereo b = render(*late, seconds(1.0));
    EXPECT_GT(a.peak(), 1e-3f);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

// The graph keeps running after the voices have finished while the reverb
// still rings, and stops once a block comes out silent.
TEST(CorvelPlaying, ReverbTailPlaysOutAfterTheLastNote) {
    auto dry = startCorvel();
    auto wet = startCorvel();
    ASSERT_TRUE(dry && wet);
    wet->setParameter(kReverbWetParam, 1.0f);
    wet->setParameter(kReverbRoomsizeParam, 0.8f);
    for (auto* plugin : {dry.get(), wet.get()}) {
        plugin->sendEvents({noteOn(60)});
        render(*plugin, seconds(0.25));
        plugin->sendEvents({noteOff(60)});
    }
    const int64_t dryBlocks = blocksUntilSilent(*dry, seconds(10.0) / 512);
    ASSERT_GE(dryBlocks, 0);
    const Stereo tail = render(*wet, (dryBlocks + 1) * 512 + seconds(0.3));
    const size_t dryEnd = static_cast<size_t>((dryBlocks + 1) * 512);
    float late = 0.0f;
    for (size_t i = dryEnd; i < tail.left.size(); ++i) late = std::max(late, std::fabs(tail.left[i]));
    EXPECT_GT(late, 1e-5f);
    EXPECT_GE(blocksUntilSilent(*wet, seconds(60.0) / 512), 0);
    EXPECT_TRUE(render(*wet, 4096).allZero());
}

// Renders a fixed piece with host blocks of `block` frames; events fall on
// sample positions that are block starts for every size tested.
Stereo renderPiece(int32_t block) {
    auto plugin = startCorvel(44100.0, block);
    if (!plugin) return {};
    plugin->setParameter(kChorusIIParam, 1.0f);
    plugin->setParameter(kDcoLfoParam, 0.5f);
    settleAfterConstruction(*plugin);
    constexpr int64_t kStep = 17 * 4096;
    Stereo out;
    plugin->sendEvents({noteOn(60), noteOn(67)});
    out.append(render(*plugin, kStep, block));
    plugin->sendEvents({noteOff(60), noteOff(67), noteOn(62)});
    out.append(render(*plugin, kStep, block));
    plugin->sendEvents({noteOff(62)});
    out.append(render(*plugin, kStep, block));
    return out;
}

TEST(CorvelPlaying, HostBlockSizeDoesNotChangeTheSamples) {
    const Stereo reference = renderPiece(64);
    ASSERT_GT(reference.peak(), 1e-3f);
    EXPECT_TRUE(reference.allFinite());
    for (int32_t block : {1, 17, 4096}) {
        SCOPED_TRACE(block);
        const Stereo other = renderPiece(block);
        EXPECT_EQ(other.left, reference.left);
        EXPECT_EQ(other.right, reference.right);
    }
}

}  // namespace
}  // namespace synth_b::test
