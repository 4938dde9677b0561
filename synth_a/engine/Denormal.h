// Denormal flushing, unit by unit (no processor-wide mode is set).
//
// flushDenormal zeroes values whose exponent bits are 0. Recursive filter state
// uses flushTiny instead: a filter ringing out with its poles near the unit
// circle otherwise settles into a cycle just above the denormal range, where
// every product with a small coefficient underflows and costs a microcode assist
// per sample. Zeroing below 1e-30 (-600 dB) keeps every product normal and
// changes nothing audible.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace synth_a {

inline bool exponentIsZero(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7f800000u) == 0;
}

inline float flushDenormal(float x) { return exponentIsZero(x) ? 0.f : x; }

constexpr float kFlushThreshold = 1e-30f;

inline float flushTiny(float x) { return std::fabs(x) < kFlushThreshold ? 0.f : x; }

}  // namespace synth_a
