/*
 * Host-side helpers for the plug-in tests. loadCorvel finds the shared library and startCorvel
 * brings it to a playing state. Tests then send MIDI events from noteOn and noteOff and set
 * parameters, with plainTone fixing a simple sound. render collects stereo output in host-sized
 * blocks, and measureFrequency, peak, allZero and allFinite judge the result.
 */
#include "CorvelHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace synth_b::test {

// When PLUGIN_DIR is unset, the relative folder "plugins" is used. A failed load records a test
// failure but still returns null, so callers must check before use.
std::unique_ptr<vst2::HostedPlugin> loadCorvel() {
    const char* dir = std::getenv("PLUGIN_DIR");
    const std::string path = std::string(dir ? dir : "plugins") + "/VSTVELMO6.so";
    std::string error;
    auto plugin = vst2::HostedPlugin::load(path, &error);
    EXPECT_TRUE(plugin) << error;
    return plugin;
}

// Only a successfully loaded plug-in is started; null is passed through as it is.
std::unique_ptr<vst2::HostedPlugin> startCorvel(double sampleRate, int32_t maxBlock) {
    auto plugin = loadCorvel();
    if (plugin) plugin->start(sampleRate, maxBlock);
    return plugin;
}

// The status bytes are 0x90 (note on) and 0x80 (note off) on MIDI channel 1. Note-off always
// carries velocity 0.
vst2::VstMidiEvent noteOn(int note, int velocity) { return midiEvent(0x90, note, velocity); }
vst2::VstMidiEvent noteOff(int note) { return midiEvent(0x80, note, 0); }

void Stereo::append(const Stereo& more) {
    left.insert(left.end(), more.left.begin(), more.left.end());
    right.insert(right.end(), more.right.begin(), more.right.end());
}

// Returns the largest absolute sample across both channels, or 0 when both are empty.
float Stereo::peak() const {
    float p = 0.0f;
    for (const auto* side : {&left, &right})
        for (float v : *side) p = std::max(p, std::fabs(v));
    return p;
}

// Returns true for empty channels.
bool Stereo::allZero() const {
    for (const auto* side : {&left, &right})
        for (float v : *side)
            if (v != 0.0f) return false;
    return true;
}

bool Stereo::allFinite() const {
    for (const auto* side : {&left, &right})
        for (float v : *side)
            if (!std::isfinite(v)) return false;
    return true;
}

// The last block may be short. For example, 1000 frames at block 512 render as 512 and then 488,
// and only n samples are copied each time. The scratch buffers are sized to one block and reused.
Stereo render(vst2::HostedPlugin& plugin, int64_t frames, int32_t block) {
    Stereo out;
    out.left.resize(static_cast<size_t>(frames));
    out.right.resize(static_cast<size_t>(frames));
    std::vector<float> left(static_cast<size_t>(block)), right(static_cast<size_t>(block));
    for (int64_t done = 0; done < frames; done += block) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(block, frames - done));
        // Garbage in the buffers: the plug-in must overwrite every sample.
        std::fill(left.begin(), left.end(), 7.0f);
        std::fill(right.begin(), right.end(), 7.0f);
        float* outputs[2] = {left.data(), right.data()};
        plugin.processReplacing(outputs, n);
        std::copy_n(left.begin(), n, out.left.begin() + done);
        std::copy_n(right.begin(), n, out.right.begin() + done);
    }
    return out;
}

// Truncates toward zero: 0.1 s at 44100 Hz is 4410 frames.
int64_t seconds(double s, double rate) { return static_cast<int64_t>(s * rate); }

double measureFrequency(const std::vector<float>& signal, double sampleRate) {
    // Two one-pole low-passes at about 1 kHz: harmonics of a 440 Hz saw are
    // damped enough that only the fundamental crosses zero.
    const double a = std::exp(-2.0 * M_PI * 1000.0 / sampleRate);
    // previous starts at 0, so a signal that starts at or above zero only counts once it has
    // dipped below zero.
    double s1 = 0.0, s2 = 0.0, previous = 0.0;
    int64_t first = -1, last = -1, crossings = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        s1 = (1.0 - a) * signal[i] + a * s1;
        s2 = (1.0 - a) * s1 + a * s2;
        if (previous < 0.0 && s2 >= 0.0) {
            // The first rising crossing only marks where counting starts. Crossings at 100, 200
            // and 300 give 2 cycles over 200 samples, so the result is rate / 100.
            if (first < 0)
                first = static_cast<int64_t>(i);
            else
                ++crossings;
            last = static_cast<int64_t>(i);
        }
        previous = s2;
    }
    // Fewer than two rising crossings give 0 rather than a division by a zero span.
    if (crossings == 0) return 0.0;
    return static_cast<double>(crossings) * sampleRate / static_cast<double>(last - first);
}

// Full sustain keeps the level steady while the note is measured. The filter cutoff is fixed at
// 0.8 with zero envelope, keyboard and resonance amounts.
void plainTone(vst2::HostedPlugin& plugin) {
    plugin.setParameter(kOctaveTransposeParam, 0.5f);  // no octave shift
    plugin.setParameter(kChorusIParam, 0.0f);
    plugin.setParameter(kChorusIIParam, 0.0f);
    plugin.setParameter(kDcoPulseParam, 0.0f);
    plugin.setParameter(kDcoSawParam, 1.0f);
    plugin.setParameter(kDcoLfoParam, 0.0f);
    plugin.setParameter(kVcfFrqParam, 0.8f);
    plugin.setParameter(kVcfEnvParam, 0.0f);
    plugin.setParameter(kVcfKbdParam, 0.0f);
    plugin.setParameter(kVcfResParam, 0.0f);
    plugin.setParameter(kEnvSustainParam, 1.0f);
}

}  // namespace synth_b::test
