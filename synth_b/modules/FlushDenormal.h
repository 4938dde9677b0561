#pragma once

#include <bit>
#include <cstdint>

namespace synth_b {

// True for +-0 and denormal floats (all exponent bits 0). Recursive states are
// flushed with this test, unit by unit; no processor-wide mode is set.
inline bool isZeroOrDenormal(float x) {
    return (std::bit_cast<uint32_t>(x) & 0x7F800000u) == 0;
}

inline float flushDenormal(float x) { return isZeroOrDenormal(x) ? 0.0f : x; }

}  // namespace synth_b
