// The host's buffer size must not change a single sample. One song of timed
// events (notes between block starts, a steal, the arpeggiator, bend and wheel,
// all notes off, a switch to another channel and parameter changes) is rendered
// in host buffers of several sizes; every render must equal the one in
// 256-frame buffers bit for bit. The host cuts a buffer where an event falls,
// as a host that honours event times does; events between the engine's block
// starts take effect at the next block start, whatever the buffer size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineTestSupport.h"

namespace synth_a {
namespace {

using test::EngineFixture;
using test::Stereo;

constexpr int kArpProgram = 1;

// Everything a voice and a channel can run: three oscillators (ring and
// frequency modulation), unison, pink noise, parallel filters with the comb,
// and the whole effect chain.
void busyVoice(ParameterSet& p) {
    using namespace param;
    p.setReal(osc(0, OscWaveform), 4.f);
    p.setReal(osc(0, OscPwmRate), 1.3f);
    p.setReal(osc(1, OscWaveform), 2.f);
    p.setReal(osc(1, OscCombine), 1.f);
    p.setReal(osc(1, OscDrive), 1.7f);
    p.setReal(osc(1, OscDetuneLeft), 0.2f);
    p.setReal(osc(2, OscWaveform), 8.f);
    p.setReal(osc(2, OscCombine), 2.f);
    p.setReal(osc(2, OscFmStrength), 0.7f);
    p.setReal(lfo(0, LfoWave), 1.f);
    p.setReal(lfo(0, LfoRate), 2.f);
    p.setReal(lfo(0, LfoDepth), 0.3f);
    p.setReal(osc(1, OscPitchLfo), 1.f);
    p.setReal(env(0, EnvAttack), 0.2f);
    p.setReal(env(0, EnvRelease), 0.3f);
    p.setReal(osc(0, OscAmpEnv), 1.f);
    p.setReal(UnisonCount, 3.f);
    p.setReal(UnisonDetune, 0.4f);
    p.setReal(UnisonSpread, 0.6f);
    p.setReal(NoiseMode, 2.f);
    p.setReal(NoiseAmp, 0.2f);
    for (int on : {LowPassOn, HighPassOn, BandPassOn, NotchOn, CombOn}) p.setReal(on, 1.f);
    p.setReal(FilterMode, 1.f);
    p.setReal(LowPassCutoff, 60.f);
    p.setReal(LowPassCutoffEnv, 1.f);
    p.setReal(CombDelay, 1.5f);
    p.setReal(Glide, 0.05f);
    p.setReal(MaxPoly, 3.f);
    p.setReal(ModVibrato, 1.f);
    p.setReal(PwSemitones, 2.f);
    for (int on : {ChorusOn, PhaserOn, DistortionOn, DelayOn, ReverbOn, EqualiserOn})
        p.setReal(on, 1.f);
    p.setReal(DistortionType, 0.3f);
    p.setReal(DistortionRate, 0.8f);
    p.setReal(DelayLeft, 30.f);
    p.setReal(DelayRight, 45.f);
    p.setReal(DelayDecay, 0.5f);
    p.setReal(ReverbWet, 0.3f);
    p.setReal(Eq1000, 6.f);
}

void arpeggiated(ParameterSet& p) {
    busyVoice(p);
    p.setReal(param::ArpMode, 1.f);
    p.setReal(param::ArpTempo, 300.f);
    for (int step = 0; step < 16; ++step) p.setReal(param::ArpPattern1 + step, 1.f);
}

struct TimedEvent {
    int frame;
    uint8_t bytes[3];
    int program = 0;
    int parameter = -1;  // instead of MIDI: this parameter of program 0 to norm
    float norm = 0.f;
};

TimedEvent note(int frame, int status, int key, int velocity, int program = 0) {
    return {frame, {static_cast<uint8_t>(status), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)},
            program};
}

TimedEvent parameterChange(int frame, int index, float norm) {
    TimedEvent e{frame, {0, 0, 0}};
    e.parameter = index;
    e.norm = norm;
    return e;
}

std::vector<TimedEvent> song() {
    return {
        note(0, 0x90, 60, 100),        note(0, 0x90, 64, 90),
        note(300, 0x90, 67, 110),      note(301, 0xE0, 0, 90),  // bend up
        note(777, 0xB0, 1, 100),       note(1000, 0x90, 71, 80),  // fourth note steals
        parameterChange(1100, param::LowPassCutoff, 0.4f),
        note(1500, 0x80, 60, 0),       note(1501, 0x80, 64, 0),
        parameterChange(2047, param::ChorusOn, 0.f),
        note(2100, 0x91, 48, 100, kArpProgram),  note(2105, 0x91, 55, 100, kArpProgram),
        note(5000, 0x81, 48, 0, kArpProgram),    note(5300, 0x90, 62, 100),
        note(6000, 0xB0, 123, 0),      note(6001, 0x90, 65, 120),
        note(7100, 0x80, 65, 0),
    };
}

constexpr int kSongFrames = 12000;

// Renders the song in host buffers of at most hostBlock frames, each buffer cut
// where an event falls; like the plug-in shell, it renders the channel of the
// latest note.
Stereo renderSong(int hostBlock, const std::vector<TimedEvent>& events = song()) {
    EngineFixture f;
    busyVoice(f.params(0));
    arpeggiated(f.params(kArpProgram));
    Stereo out{std::vector<float>(kSongFrames), std::vector<float>(kSongFrames)};
    size_t next = 0;
    int channel = 0;
    for (int done = 0; done < kSongFrames;) {
        for (; next < events.size() && events[next].frame == done; ++next) {
            const TimedEvent& e = events[next];
            if (e.parameter >= 0) {
                f.engine->setParameter(0, e.parameter, e.norm);
                continue;
            }
            f.engine->midiInput(e.bytes, 1, e.program);
            if (e.bytes[0] < 0xA0) channel = e.bytes[0] & 0x0F;
        }
        int n = std::min(hostBlock, kSongFrames - done);
        if (next < events.size()) n = std::min(n, events[next].frame - done);
        f.engine->render(channel, out.left.data() + done, out.right.data() + done, n,
                         RenderMode::Replace);
        done += n;
    }
    return out;
}

TEST(HostBlockSize, EveryBufferSizeRendersTheSameSamples) {
    const Stereo reference = renderSong(256);
    ASSERT_GT(test::peak(reference.left), 0.05f);
    ASSERT_GT(test::peak(std::vector<float>(reference.left.begin() + 2400, reference.left.begin() + 5000)),
              0.05f);  // the arpeggiator plays on channel 1
    for (int hostBlock : {1, 7, 32, 100, 512}) {
        const Stereo out = renderSong(hostBlock);
        for (int i = 0; i < kSongFrames; ++i) {
            ASSERT_EQ(out.left[i], reference.left[i]) << "buffer " << hostBlock << ", frame " << i;
            ASSERT_EQ(out.right[i], reference.right[i]) << "buffer " << hostBlock << ", frame " << i;
        }
    }
}

// A block renders from the state at its start: a note, a steal, all notes off
// or a parameter change between block starts acts exactly as if it had come at
// the next block start. (Only channel 0 here: switching the rendered channel
// takes effect at once.)
TEST(HostBlockSize, EventsBetweenBlockStartsActAtTheNextBlockStart) {
    std::vector<TimedEvent> asSent, atBlockStarts;
    for (const TimedEvent& e : song()) {
        if (e.parameter < 0 && (e.bytes[0] & 0x0F) != 0) continue;
        asSent.push_back(e);
        atBlockStarts.push_back(e);
        atBlockStarts.back().frame = (e.frame + kBlockSize - 1) / kBlockSize * kBlockSize;
    }
    for (int hostBlock : {32, 256}) {
        const Stereo a = renderSong(hostBlock, asSent);
        const Stereo b = renderSong(hostBlock, atBlockStarts);
        ASSERT_EQ(a.left, b.left) << hostBlock;
        ASSERT_EQ(a.right, b.right) << hostBlock;
    }
}

// More messages than can wait (a burst of 700 in one block): the block under
// way is completed at once, so they still act as at the next block start.
TEST(HostBlockSize, ABurstBeyondTheWaitingRoomActsAtTheNextBlockStart) {
    auto burstAt = [](int frame) {
        std::vector<TimedEvent> events{note(0, 0x90, 60, 100)};
        for (int i = 0; i < 350; ++i) {
            events.push_back(note(frame, 0x90, 40 + i % 40, 100));
            events.push_back(note(frame, 0x80, 40 + i % 40, 0));
        }
        events.push_back(note(frame, 0x90, 72, 100));
        return events;
    };
    const Stereo sent = renderSong(32, burstAt(300));
    const Stereo atBlockStart = renderSong(32, burstAt(512));
    EXPECT_GT(test::peak(sent.left), 0.05f);
    EXPECT_EQ(sent.left, atBlockStart.left);
    EXPECT_EQ(sent.right, atBlockStart.right);
}

// A note that waits for the next block start wakes a channel that falls asleep
// at the end of the block under way, whatever the buffer size.
TEST(HostBlockSize, AWaitingNoteWakesAChannelThatFallsAsleep) {
    std::vector<Stereo> renders;
    for (int hostBlock : {1, 512}) {
        EngineFixture f;
        f.noteOn(0, 60);
        f.render(0, 2048);
        f.noteOff(0, 60);
        for (int blocks = 0; f.core().channels[0].quiet != kQuietAsleep - 1 && blocks < 2000; ++blocks)
            f.render(0, kBlockSize);
        ASSERT_EQ(f.core().channels[0].quiet, kQuietAsleep - 1);
        f.render(0, 100);
        f.noteOn(0, 64);
        renders.push_back(f.render(0, 2000, hostBlock));
    }
    EXPECT_GT(test::peak(renders[0].left), 0.05f);
    EXPECT_EQ(renders[1].left, renders[0].left);
}

}  // namespace
}  // namespace synth_a
