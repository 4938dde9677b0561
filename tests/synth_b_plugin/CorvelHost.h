// Shared helpers of synth B's plug-in tests: the built VSTVELMO6.so loaded as
// a host loads it, MIDI events, block rendering and pitch measurement.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vst2/Vst2Abi.h"
#include "MidiTestEvents.h"
#include "vst2/host/HostedPlugin.h"

namespace synth_b::test {

// Host parameter indices the tests touch.
enum Parameter : int32_t {
    kBenderDcoParam = 1,
    kVolumeParam = 4,
    kOctaveTransposeParam = 5,
    kArpeggioSwitchParam = 9,
    kLfoRateParam = 13,
    kDcoLfoParam = 16,
    kDcoPulseParam = 19,
    kDcoSawParam = 20,
    kVcfFrqParam = 25,
    kVcfResParam = 26,
    kVcfEnvParam = 28,
    kVcfKbdParam = 30,
    kEnvSustainParam = 34,
    kEnvReleaseParam = 35,
    kChorusIParam = 37,
    kChorusIIParam = 38,
    kPhaserRateParam = 39,
    kReverbWetParam = 41,
    kReverbRoomsizeParam = 42,
};

// Loads PLUGIN_DIR/VSTVELMO6.so; fails the test (returns null) when missing.
std::unique_ptr<vst2::HostedPlugin> loadCorvel();
// Loaded and started (sample rate, block size, resumed).
std::unique_ptr<vst2::HostedPlugin> startCorvel(double sampleRate = 44100.0, int32_t maxBlock = 4096);

using testsupport::midiEvent;
vst2::VstMidiEvent noteOn(int note, int velocity = 100);
vst2::VstMidiEvent noteOff(int note);

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
    void append(const Stereo& more);
    float peak() const;
    bool allZero() const;
    bool allFinite() const;
};

// Renders `frames` samples in host blocks of `block` frames.
Stereo render(vst2::HostedPlugin& plugin, int64_t frames, int32_t block = 512);
int64_t seconds(double s, double rate = 44100.0);

// Frequency of the fundamental of `signal` in hertz: rising zero crossings of
// the signal after a gentle low-pass (so that harmonics add no crossings).
double measureFrequency(const std::vector<float>& signal, double sampleRate);

// Makes the instrument play a clean tone for pitch measurements: sawtooth
// only, chorus off, no filter movement.
void plainTone(vst2::HostedPlugin& plugin);

}  // namespace synth_b::test
