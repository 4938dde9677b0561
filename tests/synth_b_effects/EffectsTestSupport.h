/*
 * Shared helpers for the effects tests: a bit test for denormal floats and a seeded noise
 * generator that repeats exactly on every run.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "GraphTestObjects.h"

namespace synth_b::test {

inline bool isDenormal(float x) {
    uint32_t bits = std::bit_cast<uint32_t>(x);
    return (bits & 0x7F800000u) == 0 && (bits & 0x007FFFFFu) != 0;
}

// Deterministic noise in -1 ... 1.
inline std::vector<float> noise(size_t n, uint32_t seed = 12345) {
    std::vector<float> out(n);
    for (float& v : out) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23 give 0 ... below 2; subtracting 1 gives -1 ... below
        // 1.
        v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return out;
}

}  // namespace synth_b::test
