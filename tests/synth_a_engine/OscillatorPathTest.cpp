// The vector oscillator loops must give exactly the scalar loop's floats:
// every set-up below is rendered through each path the processor has, over
// several blocks cut into uneven host-sized pieces, on top of a signal already
// in the buffers (ring and frequency modulation work on it), and compared bit
// for bit with the scalar render, samples and carried states alike.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "synth_a/engine/Oscillator.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {
namespace {

using namespace param;

struct OscillatorSetup {
    const char* what;
    std::function<void(ParameterSet&)> set;
    float pitchStart = 1.f, pitchEnd = 1.f;  // a bend sweeps the block in slices
};

void threeOscillators(ParameterSet& p, int w0, int w1, int w2) {
    p.setReal(osc(0, OscWaveform), static_cast<float>(w0));
    p.setReal(osc(1, OscWaveform), static_cast<float>(w1));
    p.setReal(osc(2, OscWaveform), static_cast<float>(w2));
    p.setReal(osc(1, OscDetuneLeft), 0.37f);
    p.setReal(osc(2, OscOctave), -1.f);
}

const OscillatorSetup kSetups[] = {
    {"sine, saw up, saw down", [](ParameterSet& p) { threeOscillators(p, 1, 2, 3); }},
    {"pulse, triangle, wavetable", [](ParameterSet& p) {
         threeOscillators(p, 4, 5, 6);
         p.setReal(osc(0, OscPwmRate), 1.3f);
     }},
    {"last wavetables", [](ParameterSet& p) { threeOscillators(p, 13, 9, 12); }},
    {"unison 9, heavy voice",
     [](ParameterSet& p) {
         threeOscillators(p, 4, 2, 5);
         p.setReal(UnisonCount, 9.f);
         p.setReal(UnisonDetune, 0.3f);
         p.setReal(UnisonSpread, 0.7f);
     }},
    {"unison 5 with a bend", [](ParameterSet& p) {
         threeOscillators(p, 1, 3, 7);
         p.setReal(UnisonCount, 5.f);
         p.setReal(UnisonDetune, 0.8f);
     }, 0.93f, 1.12f},
    {"ring modulation with huge drive", [](ParameterSet& p) {
         threeOscillators(p, 2, 4, 1);
         p.setReal(osc(1, OscCombine), 1.f);
         p.setReal(osc(1, OscDrive), 10.f);
         p.setReal(osc(1, OscOctave), 3.f);  // many wraps: the drive squares up to its ceiling
         p.setReal(osc(2, OscCombine), 1.f);
         p.setReal(osc(2, OscDrive), 1.7f);
     }},
    {"frequency modulation between vector sides", [](ParameterSet& p) {
         threeOscillators(p, 2, 1, 5);
         p.setReal(osc(1, OscCombine), 2.f);
         p.setReal(osc(1, OscFmStrength), 3.f);  // pushes the phase negative
         p.setReal(osc(1, OscDrive), 4.f);
         p.setReal(UnisonCount, 3.f);
     }},
    {"frequency 0 beside sounding copies", [](ParameterSet& p) {
         threeOscillators(p, 2, 5, 4);
         p.setReal(osc(1, OscSemitone), -12.f);
         p.setReal(UnisonCount, 2.f);
     }, 0.8f, 1.2f},
    {"above Nyquist: a wrap every sample", [](ParameterSet& p) {
         threeOscillators(p, 3, 6, 1);
         p.setReal(osc(0, OscPitch), 100.f);
         p.setReal(osc(0, OscOctave), 2.f);
         p.setReal(osc(1, OscOctave), 8.f);
     }},
    {"huge drive, accumulate", [](ParameterSet& p) {
         threeOscillators(p, 5, 2, 8);
         for (int k = 0; k < 3; ++k) p.setReal(osc(k, OscDrive), 10.f);
     }},
};

// Host-sized pieces of a block, starting anywhere.
constexpr int kPieces[] = {1, 17, 64, 5, 32, 100, 37};

struct Render {
    OscillatorState states[kOscillatorStates];
    std::vector<float> left, right;
};

void renderBlocks(Render& r, const ParameterSet& p, OscillatorVoice voice, OscillatorPath path,
                  int blocks) {
    OscillatorSettings settings[kOscillatorCount];
    for (int k = 0; k < kOscillatorCount; ++k) settings[k] = readOscillatorSettings(p, k);
    r.left.assign(static_cast<size_t>(blocks) * kBlockSize, 0.f);
    r.right = r.left;
    for (size_t i = 0; i < r.left.size(); ++i) {  // a signal already in the voice buffers
        r.left[i] = 1.6f * static_cast<float>((i * 37) % 101) / 100.f - 0.8f;
        r.right[i] = 0.9f - 1.5f * static_cast<float>((i * 53) % 97) / 96.f;
    }
    for (int b = 0; b < blocks; ++b) {
        voice.gate = b < blocks - 2;  // the last blocks ramp out
        voice.pwmTimer[0] = voice.pwmTimer[1] = 0.0058f * static_cast<float>(b);
        OscillatorBlock block;
        startOscillatorBlock(block, r.states, settings, readUnisonSettings(p), voice);
        float* left = r.left.data() + b * kBlockSize;
        float* right = r.right.data() + b * kBlockSize;
        for (int from = 0, piece = b; from < kBlockSize; ++piece) {
            const int to = std::min(kBlockSize, from + kPieces[piece % std::size(kPieces)]);
            renderOscillatorRangeOn(path, block, left, right, from, to);
            from = to;
        }
        finishOscillatorBlock(block, r.states);
    }
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(OscillatorPathTest, VectorPathsGiveTheScalarLoopsFloats) {
    const LookupTables* tables = acquireLookupTables();
    Modulation modulation;
    int pathsRun = 0;
    for (OscillatorPath path : {OscillatorPath::Sse2, OscillatorPath::Avx2}) {
        if (!oscillatorPathAvailable(path)) continue;
        ++pathsRun;
        for (const OscillatorSetup& setup : kSetups) {
            ParameterSet p;
            loadDefaultParameters(p);
            setup.set(p);
            OscillatorVoice voice{261.6f, 0.9f, true, &modulation, tables, 44100, {0.f, 0.f},
                                  setup.pitchStart, setup.pitchEnd};
            Render scalar, vector;
            renderBlocks(scalar, p, voice, OscillatorPath::Scalar, 6);
            renderBlocks(vector, p, voice, path, 6);
            const char* name = path == OscillatorPath::Sse2 ? "SSE2" : "AVX2";
            EXPECT_TRUE(sameBits(scalar.left, vector.left)) << name << ": " << setup.what;
            EXPECT_TRUE(sameBits(scalar.right, vector.right)) << name << ": " << setup.what;
            EXPECT_EQ(std::memcmp(scalar.states, vector.states, sizeof scalar.states), 0)
                << name << ": " << setup.what;
        }
    }
    releaseLookupTables();
#if defined(__x86_64__)
    EXPECT_GE(pathsRun, 1) << "SSE2 is part of every x86-64 processor";
#endif
}

}  // namespace
}  // namespace synth_a
