// A twelve-tone scale with a keyboard map that leaves the black keys out, and
// how loud the core plays a black key: zero while that tuning holds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "synth_a/core/MarloxCore.h"

namespace synth_a::test {

inline const char* const kTwelveTone =
    "12\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";
inline const char* const kBlackKeysSilent = "12\n0\n127\n60\n69\n440.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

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
