/*
 * Renders the voice graph end to end through VoiceRig. Helpers measure pitch from mean crossings,
 * the peak level and finiteness. Render appends host-sized blocks to growing left and right
 * buffers and keeps the activity flag of the last block. The tests play a note and release it,
 * check LFO vibrato after its delay, check the arpeggiator driving the voice and the chorus
 * widening the stereo image, and play a MIDI note through PlayableRig, which adds MIDI input, the
 * keyboard and the factory bank with program 0 loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "VoiceRig.h"
#include "synth_b/instrument/CorvelKeyboard.h"
#include "synth_b/instrument/FactoryPrograms.h"
#include "synth_b/instrument/MidiInput.h"

namespace synth_b::test {
namespace {

// Fundamental from upward crossings of the mean, with a hysteresis band.
double pitchByCrossings(const std::vector<float>& x, size_t from, size_t to, double rate) {
    // Removing the mean keeps a DC offset from shifting the crossings.
    double mean = 0.0;
    for (size_t i = from; i < to; ++i) mean += x[i];
    mean /= double(to - from);
    double lo = 1e9, hi = -1e9;
    for (size_t i = from; i < to; ++i) lo = std::min(lo, x[i] - mean), hi = std::max(hi, x[i] - mean);
    // The band is 20% of the smaller excursion. A crossing counts only after the signal has dipped
    // below -band and then risen above +band, so ripple near the mean is not counted twice.
    const double band = 0.2 * std::min(-lo, hi);
    bool armed = false;
    long first = -1, last = -1, count = 0;
    for (size_t i = from; i < to; ++i) {
        double y = x[i] - mean;
        if (y < -band) armed = true;
        if (armed && y > band) {
            armed = false;
            if (first < 0) first = long(i);
            last = long(i);
            ++count;
        }
    }
    // The count - 1 periods lie between the first and last crossing; for example, 221 crossings
    // 44100 samples apart at 44100 Hz give 220 Hz. Fewer than two crossings give 0.
    return count < 2 ? 0.0 : double(count - 1) * rate / double(last - first);
}

// Largest absolute sample in the range, or 0 for an empty range.
float peakOf(const std::vector<float>& x, size_t from, size_t to) {
    float p = 0.0f;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

bool allFinite(const std::vector<float>& x) {
    return std::all_of(x.begin(), x.end(), [](float v) { return std::isfinite(v); });
}

struct Render {
    std::vector<float> left, right;
    bool lastActive = false;
    // The final block is shortened to fit; for example, 22050 frames at 512 are 43 full blocks
    // plus one of 34. The flag is the voice activity checked before the last block renders.
    void blocks(VoiceRig& rig, int frames, int blockSize = 512) {
        for (int done = 0; done < frames; done += blockSize)
            lastActive = rig.block(left, right, std::min(blockSize, frames - done));
    }
};

// With no key down, the rig is inactive and fully silent. Pitch is measured after the first 4410
// samples (100 ms) to skip the attack.
TEST(VoiceGraph, PlaysANoteAndFallsSilentAfterRelease) {
    VoiceRig rig;
    rig.loadPlainPatch();
    Render r;
    r.blocks(rig, 2048);
    EXPECT_FALSE(r.lastActive);
    EXPECT_EQ(peakOf(r.left, 0, r.left.size()), 0.0f);

    rig.key(0, 220.0f);
    const size_t start = r.left.size();
    r.blocks(rig, 44100);
    EXPECT_TRUE(r.lastActive);
    EXPECT_NEAR(pitchByCrossings(r.left, start + 4410, r.left.size(), 44100), 220.0, 0.5);
    EXPECT_NEAR(pitchByCrossings(r.right, start + 4410, r.right.size(), 44100), 220.0, 0.5);
    EXPECT_GT(peakOf(r.left, start, r.left.size()), 0.1f);
    EXPECT_LE(peakOf(r.left, start, r.left.size()), 2.0f);

    rig.release(0);
    r.blocks(rig, 44100);
    EXPECT_FALSE(r.lastActive);
    // A second after release the voice is parked, and its last 100 ms are below 1e-4.
    EXPECT_TRUE(rig.voice().parked);
    EXPECT_LT(peakOf(r.left, r.left.size() - 4410, r.left.size()), 1e-4f);
    EXPECT_TRUE(allFinite(r.left));
    EXPECT_TRUE(allFinite(r.right));
}

TEST(VoiceGraph, LfoModulatesThePitchAfterItsDelay) {
    VoiceRig rig;
    rig.loadPlainPatch();
    rig.set({{"dco_lfo", 1.0f}, {"lfo_rate", 0.2f}, {"lfo_delay", 0.5f}});  // 0.42 Hz, 0.9 s
    rig.key(0, 440.0f);
    Render r;
    r.blocks(rig, 4 * 44100);
    std::vector<double> pitches;  // per 50 ms
    // Windows of 2205 samples, 50 ms each.
    for (size_t at = 0; at + 2205 <= r.left.size(); at += 2205)
        pitches.push_back(pitchByCrossings(r.left, at, at + 2205, 44100));
    // While the depth fades in the pitch starts at the key's; at full depth
    // it swings about two semitones either way.
    EXPECT_NEAR(pitches[1], 440.0, 1.0);  // the first window holds the onset
    // Windows from the twentieth on start at one second, past the 0.9 s delay. There the swing
    // must exceed 1.5 semitones each way and stay under 2.1 upward.
    const auto [lo, hi] = std::minmax_element(pitches.begin() + 20, pitches.end());
    EXPECT_GT(*hi / 440.0, std::pow(2.0, 1.5 / 12));
    EXPECT_LT(*lo / 440.0, std::pow(2.0, -1.5 / 12));
    EXPECT_LT(*hi / 440.0, std::pow(2.0, 2.1 / 12));
}

TEST(VoiceGraph, ArpeggioDrivesPitchAndGatesOfTheVoice) {
    VoiceRig rig;
    rig.loadPlainPatch();
    rig.set({{"arpeggio_switch", 1.0f}, {"arpeggio_mode", 1.0f}, {"arpeggio_range", 0.0f},
             {"arpeggio_rate", 1.0f}, {"env_attack", 0.0f}, {"env_sustain", 0.5f}});
    rig.key(0, 220.0f);
    Render r;
    std::set<float> frequencies;
    int attacks = 0;
    ADSR::State previous = rig.mainEnvelope.state(0);
    // Two seconds in 64-frame blocks, sampling the saw frequency and the main envelope of slot 0
    // after each block. A new gate is counted on entering Attack or Decay.
    for (int i = 0; i < 2 * 44100 / 64; ++i) {
        r.blocks(rig, 64, 64);
        frequencies.insert(ownValue(rig.voice().saw, "frq") * rig.context.nyquist);
        ADSR::State now = rig.mainEnvelope.state(0);
        if (now != previous && (now == ADSR::Attack || now == ADSR::Decay)) ++attacks;
        previous = now;
    }
    // One key over two octaves gives only 220 Hz and its octave.
    EXPECT_EQ(frequencies, (std::set<float>{220.0f, 440.0f}));
    // About 15 steps a second, each one a fresh gate.
    EXPECT_GE(attacks, 25);
    EXPECT_NEAR(pitchByCrossings(r.left, 44100, 44100 + 1500, 44100), 220.0, 440.0 * 0.6);

    rig.release(0);
    r.blocks(rig, 22050);
    EXPECT_FALSE(rig.arpeggio->active);
    EXPECT_FALSE(r.lastActive);
}

TEST(VoiceGraph, ChorusWidensTheStereoImage) {
    VoiceRig rig;
    rig.loadPlainPatch();
    rig.key(0, 330.0f);
    Render dry;
    dry.blocks(rig, 22050);
    const size_t tail = dry.left.size() - 4410;
    for (size_t i = tail; i < dry.left.size(); ++i) ASSERT_FLOAT_EQ(dry.left[i], dry.right[i]);

    rig.set("chorus_I_switch", 1.0f);
    Render wet;
    wet.blocks(rig, 22050);
    double difference = 0.0;
    for (size_t i = 4410; i < wet.left.size(); ++i) difference += std::fabs(wet.left[i] - wet.right[i]);
    EXPECT_GT(difference / double(wet.left.size() - 4410), 1e-3);
    EXPECT_TRUE(allFinite(wet.left));
}

// The whole control side in front of the graph: MIDI input, keyboard and the
// factory bank, with program 0 loaded as the plug-in does at start.
struct PlayableRig : VoiceRig {
    // These members are built after the VoiceRig base in declaration order: the keyboard uses the
    // MIDI input and its own copy of the factory bank.
    MidiInput midi{&context, 1, &control};
    std::array<ProgramRecord, kProgramCount> store = factoryPrograms();
    CorvelKeyboard keyboard{&context, &control, &midi, store, 1};

    PlayableRig() { set("patch_change", 0.0f); }
};

// The test checks program 0's VCA routing and chorus first. It then plays note on 57 at velocity
// 100 on channel 0 and measures pitch from a quarter second on.
TEST(VoiceGraph, FactoryProgramPlaysAMidiNote) {
    PlayableRig rig;
    EXPECT_EQ(rig.voice().vcaMode, 0);
    EXPECT_EQ(rig.voice().vca.findInput("amp")->connection->source, &rig.mainEnvelope);
    EXPECT_EQ(rig.chorusLeft->modeI, true);  // the program has chorus I on
    rig.midi.handleMessage(0x90, 0, 57, 100);
    Render r;
    r.blocks(rig, 22050);
    EXPECT_TRUE(r.lastActive);
    // Note 57 is 220 Hz; the program's octave switch plays it an octave up.
    EXPECT_NEAR(rig.voice().pitch * rig.context.nyquist, 440.0f, 0.5f);
    EXPECT_NEAR(pitchByCrossings(r.left, 11025, r.left.size(), 44100), 440.0, 5.0);
    // After the note-off, two seconds of rendering must end inactive with only finite samples.
    rig.midi.handleMessage(0x80, 0, 57, 0);
    r.blocks(rig, 2 * 44100);
    EXPECT_FALSE(r.lastActive);
    EXPECT_TRUE(allFinite(r.left));
    EXPECT_TRUE(allFinite(r.right));
}

}  // namespace
}  // namespace synth_b::test
