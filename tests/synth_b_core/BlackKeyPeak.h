// How loud the core plays a black key: zero while the twelve-note scale with
// the map that leaves the black keys out (TuningTexts.h) holds.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "TuningTexts.h"
#include "synth_b/core/Corvel6Core.h"

namespace synth_b::test {

using testsupport::kBlackKeysSilent;
using testsupport::kTwelveTone;

// The loudest sample of a short render after key 61 (a black key) goes down.
inline float blackKeyPeak(Corvel6Core& core) {
    const MidiMessage on{0x90, 61, 100, 0};
    core.receiveMidi(std::span(&on, 1));
    std::array<float, 4096> left{}, right{};
    core.render(left.data(), right.data(), static_cast<int32_t>(left.size()));
    const MidiMessage off{0x80, 61, 0, 0};
    core.receiveMidi(std::span(&off, 1));
    float peak = 0.0f;
    for (float s : left) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace synth_b::test
