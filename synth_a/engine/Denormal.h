// Denormal flushing, unit by unit: recursive state and ramps are set to 0 when
// their exponent bits are 0, so long decays never hit slow subnormal arithmetic.
#pragma once

#include <cstdint>
#include <cstring>

namespace synth_a {

inline bool exponentIsZero(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7f800000u) == 0;
}

inline float flushDenormal(float x) { return exponentIsZero(x) ? 0.f : x; }

}  // namespace synth_a
