// How loud the core plays a black key: zero while the twelve-note scale with
// the map that leaves the black keys out (TuningTexts.h) holds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "TuningTexts.h"
#include "synth_a/core/MarloxCore.h"

namespace synth_a::test {

using testsupport::kBlackKeysSilent;
using testsupport::kTwelveTone;

// The loudest sample of a short render after key 61 (a black key) goes down.
inline float blackKeyPeak(MarloxCore& core) {
    const uint8_t on[3] = {0x90, 61, 100}, off[3] = {0x80, 61, 0};
    core.midiMessage(on, 0);
    std::vector<float> left(4096), right(4096);
    core.render(left.data(), right.data(), static_cast<int32_t>(left.size()));
    core.midiMessage(off, 0);
    core.render(nullptr, nullptr, 0);
    float peak = 0.f;
    for (float s : left) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace synth_a::test
