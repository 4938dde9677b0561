// The engine's one pseudo-random generator: the classic linear congruential
// formula, kept as our own so that a render gives the same samples on every
// machine and in every process. One state per user (table build, engine).
#pragma once

#include <cstdint>

namespace synth_a {

struct RandomGenerator {
    uint32_t state = 1;

    // 0 .. 32767
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 32767u);
    }
};

}  // namespace synth_a
