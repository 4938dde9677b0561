/*
 * Builds fixed phrases as per-block steps of parameter moves and MIDI, plays them through a
 * Corvel6Core or a hosted VST 2 plug-in with the same block loop, and compares the results bit for
 * bit. Each block first applies the step found for it, parameters then MIDI, and then renders
 * blockSize frames, appending them to both channels. Both players follow this order, so the core
 * and the shell get the same input at the same frames.
 */
#include "CorePhrase.h"

#include <algorithm>
#include <cstring>

#include "MidiTestEvents.h"
#include "vst2/host/HostedPlugin.h"

namespace synth_b::test {

namespace {

// The fourth field is zero, so every message lands at the start of its block.
MidiMessage message(int status, int data1, int data2) {
    return {static_cast<uint8_t>(status), static_cast<uint8_t>(data1), static_cast<uint8_t>(data2), 0};
}

// A linear search that returns the first step for the block; a later step with the same block is
// never played, and a block with no step gets nothing.
const PhraseStep* stepAt(const Phrase& phrase, int32_t block) {
    for (const PhraseStep& step : phrase.steps)
        if (step.block == block) return &step;
    return nullptr;
}

}  // namespace

Phrase busyPhrase() {
    Phrase phrase;
    phrase.blocks = 400;
    // Pairs are host parameter index and host value; step order in the list does not matter
    // because stepAt searches by block.
    phrase.steps = {
        {0, {{37, 1.0f}, {41, 0.5f}, {13, 0.7f}, {29, 0.4f}}, {message(0x90, 48, 100), message(0x90, 55, 90)}},
        {30, {{25, 0.3f}}, {message(0xE0, 0, 96), message(0xB0, 1, 80)}},
        {60, {}, {message(0x80, 48, 0), message(0x80, 55, 0), message(0xC0, 7, 0)}},
        {61, {{9, 1.0f}}, {message(0x90, 60, 110), message(0x90, 64, 100), message(0x90, 67, 100)}},
        {200, {{9, 0.0f}, {49, 1.0f}}, {message(0x80, 60, 0), message(0x80, 64, 0), message(0x80, 67, 0)}},
        {210, {{51, 0.8f}}, {message(0x90, 50, 127), message(0x90, 62, 60)}},
        {300, {}, {message(0x80, 50, 0), message(0x80, 62, 0)}},
    };
    return phrase;
}

Phrase chordPhrase() {
    Phrase phrase;
    phrase.blocks = 160;
    phrase.steps = {
        {0, {}, {message(0x90, 57, 100), message(0x90, 61, 90), message(0x90, 64, 80)}},
        {100, {}, {message(0x80, 57, 0), message(0x80, 61, 0), message(0x80, 64, 0)}},
    };
    return phrase;
}

Samples playThroughCore(Corvel6Core& core, const Phrase& phrase, int32_t blockSize, double tempo) {
    Samples out;
    std::vector<float> left(static_cast<size_t>(blockSize)), right(static_cast<size_t>(blockSize));
    for (int32_t block = 0; block < phrase.blocks; ++block) {
        if (const PhraseStep* step = stepAt(phrase, block)) {
            // Parameters go before MIDI, as in playThroughShell, so both see each step the same
            // way.
            for (auto [index, value] : step->parameters) core.setParameter(index, value);
            core.receiveMidi(step->midi);
        }
        // The tempo is set before every render, not only once.
        core.setHostTempo(tempo);
        core.render(left.data(), right.data(), blockSize);
        out.left.insert(out.left.end(), left.begin(), left.end());
        out.right.insert(out.right.end(), right.begin(), right.end());
    }
    return out;
}

Samples playThroughShell(vst2::HostedPlugin& plugin, const Phrase& phrase, int32_t blockSize) {
    Samples out;
    std::vector<float> left(static_cast<size_t>(blockSize)), right(static_cast<size_t>(blockSize));
    for (int32_t block = 0; block < phrase.blocks; ++block) {
        if (const PhraseStep* step = stepAt(phrase, block)) {
            for (auto [index, value] : step->parameters) plugin.setParameter(index, value);
            std::vector<vst2::VstMidiEvent> events;
            // No offset is passed here, unlike play in the synth A tests.
            for (const MidiMessage& m : step->midi) events.push_back(testsupport::midiEvent(m.status, m.data1, m.data2));
            plugin.sendEvents(events);
        }
        float* outputs[2] = {left.data(), right.data()};
        plugin.processReplacing(outputs, blockSize);
        out.left.insert(out.left.end(), left.begin(), left.end());
        out.right.insert(out.right.end(), right.begin(), right.end());
    }
    return out;
}

// memcmp compares bit patterns, so +0 and -0 differ while identical NaNs match.
int64_t firstDifference(const Samples& a, const Samples& b) {
    const size_t frames = std::min(a.left.size(), b.left.size());
    for (size_t i = 0; i < frames; ++i)
        if (std::memcmp(&a.left[i], &b.left[i], sizeof(float)) != 0 ||
            std::memcmp(&a.right[i], &b.right[i], sizeof(float)) != 0)
            return static_cast<int64_t>(i);
    // Only left lengths are compared; equal prefixes of 100 and 120 frames give 100.
    return a.left.size() == b.left.size() ? -1 : static_cast<int64_t>(frames);
}

}  // namespace synth_b::test
