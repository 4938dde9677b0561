/*
 * Measures one factory program in two fresh instances, both at 44.1 kHz with 512-frame blocks. The
 * first instance gets a quiet warm-up chord, then the held chord and melody, and then its tail.
 * Held level, spectral centroid, time to silence, finiteness and peak all come from that one
 * recording. The second instance is warmed up the same way and then plays a six-note chord at
 * velocity 127 for the loud peak. Every render advances the instance it is given, so the helpers
 * must run in this order.
 */
#include "PhraseMeasurement.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "FourierTransform.h"

#include "CorvelHost.h"

namespace synth_b::test {

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 512;
constexpr int kVelocity = 100;
constexpr double kChordSeconds = 1.5;
constexpr int kChord[] = {48, 52, 55, 60};
constexpr int kMelody[] = {60, 62, 64, 67, 72, 67, 64, 60};
constexpr double kMelodyNoteSeconds = 0.2;
constexpr int kLoudChord[] = {48, 52, 55, 60, 64, 67};

// Magnitude-weighted mean frequency over Hann-windowed frames of the mono sum.
double spectralCentroid(const Stereo& sound, size_t from, size_t to) {
    constexpr size_t kFrame = 4096;
    double weighted = 0.0, total = 0.0;
    std::vector<std::complex<double>> frame(kFrame);
    // Frames overlap by half, a hop of 2048 samples. A last piece shorter than a frame is skipped,
    // so a range under 4096 samples gives 0.
    for (size_t start = from; start + kFrame <= to; start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFrame);
            frame[i] = window * (sound.left[start + i] + sound.right[start + i]);
        }
        fourierTransform(frame);
        // Bin 0 (DC) and the bins from Nyquist up are left out. Each bin stands for bin * 44100 /
        // 4096 Hz, about 10.77 Hz per bin.
        for (size_t bin = 1; bin < kFrame / 2; ++bin) {
            const double magnitude = std::abs(frame[bin]);
            weighted += magnitude * static_cast<double>(bin) * kRate / kFrame;
            total += magnitude;
        }
    }
    return total > 0.0 ? weighted / total : 0.0;
}

float rms(const Stereo& sound, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(sound.left[i]) * sound.left[i] + static_cast<double>(sound.right[i]) * sound.right[i];
    // Squares from both channels are summed, hence the divisor 2 * length. An empty range gives 0.
    return to > from ? static_cast<float>(std::sqrt(sum / (2.0 * static_cast<double>(to - from)))) : 0.0f;
}

// Each voice's filter glides from its lowest cutoff the first time it plays
// in a new instance; a quiet chord on every voice first makes the phrase sound
// as it does in an instance that has been played.
void warmUp(vst2::HostedPlugin& plugin) {
    std::vector<vst2::VstMidiEvent> on, off;
    for (int note : kLoudChord) {
        on.push_back(noteOn(note, 1));
        off.push_back(noteOff(note));
    }
    plugin.sendEvents(on);
    render(plugin, seconds(0.6), kBlock);
    plugin.sendEvents(off);
    render(plugin, seconds(0.3), kBlock);
}

Stereo playChordAndMelody(vst2::HostedPlugin& plugin) {
    std::vector<vst2::VstMidiEvent> chordOn, chordOff;
    for (int note : kChord) {
        chordOn.push_back(noteOn(note, kVelocity));
        chordOff.push_back(noteOff(note));
    }
    plugin.sendEvents(chordOn);
    Stereo sound = render(plugin, seconds(kChordSeconds), kBlock);
    plugin.sendEvents(chordOff);
    for (int note : kMelody) {
        plugin.sendEvents({noteOn(note, kVelocity)});
        // Each note of the 0.2 s slot is held for 0.18 s and released for 0.02 s, so the eight
        // notes add 1.6 s after the chord.
        sound.append(render(plugin, seconds(kMelodyNoteSeconds * 0.9), kBlock));
        plugin.sendEvents({noteOff(note)});
        sound.append(render(plugin, seconds(kMelodyNoteSeconds * 0.1), kBlock));
    }
    return sound;
}

// Seconds of tail until a whole block comes out as zeros, or -1.
double renderTail(vst2::HostedPlugin& plugin, double tailSeconds, Stereo& sound) {
    // done counts the frames before the current block, so the first all-zero block reports when it
    // starts. For example, zeros in the third block give 1024 / 44100, about 0.023 s.
    for (int64_t done = 0; done < seconds(tailSeconds); done += kBlock) {
        const Stereo block = render(plugin, kBlock, kBlock);
        sound.append(block);
        if (block.allZero()) return static_cast<double>(done) / kRate;
    }
    return -1.0;
}

}  // namespace

// The clamp at 1e-10 makes silence read as -200 dB rather than negative infinity.
double toDecibels(float level) { return 20.0 * std::log10(std::max(level, 1e-10f)); }

PhraseFigures measurePhrase(int32_t program, double tailSeconds) {
    PhraseFigures figures;
    {
        auto plugin = startCorvel(kRate, kBlock);
        if (!plugin) return figures;
        plugin->setProgram(program);
        warmUp(*plugin);
        Stereo sound = playChordAndMelody(*plugin);
        const size_t held = static_cast<size_t>(seconds(kChordSeconds));
        // Skipping the first tenth of the held chord, about 0.15 s, keeps the attack out of the
        // level. The centroid below still starts at sample 0.
        figures.heldRms = rms(sound, held / 10, held);
        figures.centroidHz = spectralCentroid(sound, 0, held);
        figures.silentAfter = renderTail(*plugin, tailSeconds, sound);
        figures.finite = sound.allFinite();
        figures.peak = sound.peak();
    }
    auto plugin = startCorvel(kRate, kBlock);
    if (!plugin) return figures;
    plugin->setProgram(program);
    warmUp(*plugin);
    std::vector<vst2::VstMidiEvent> loud;
    for (int note : kLoudChord) loud.push_back(noteOn(note, 127));
    plugin->sendEvents(loud);
    const Stereo sound = render(*plugin, seconds(2.0), kBlock);
    // The phrase is finite only if the recordings from both instances are.
    figures.finite = figures.finite && sound.allFinite();
    figures.loudPeak = sound.peak();
    return figures;
}

}  // namespace synth_b::test
