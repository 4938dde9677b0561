// A short phrase for synth B's core tests: parameter moves and MIDI at block
// starts, played through a core or through the VST 2 shell alike.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "synth_b/core/Corvel6Core.h"

namespace vst2 {
class HostedPlugin;
}

namespace synth_b::test {

struct PhraseStep {
    int32_t block;
    std::vector<std::pair<int32_t, float>> parameters;  // host index, host value
    std::vector<MidiMessage> midi;
};

struct Phrase {
    std::vector<PhraseStep> steps;
    int32_t blocks = 200;
};

// Notes, a program change, pitch bend, a controller and parameter moves over
// a few chords, with the arpeggio on for a while.
Phrase busyPhrase();
// Three held notes, released after a while.
Phrase chordPhrase();

struct Samples {
    std::vector<float> left;
    std::vector<float> right;
};

// `tempo` 0 renders without host tempo. Frames per call: blockSize.
Samples playThroughCore(Corvel6Core& core, const Phrase& phrase, int32_t blockSize = 256, double tempo = 120.0);
Samples playThroughShell(vst2::HostedPlugin& plugin, const Phrase& phrase, int32_t blockSize = 256);

// Bit-for-bit comparison of both channels: the first differing frame, or -1.
int64_t firstDifference(const Samples& a, const Samples& b);

}  // namespace synth_b::test
