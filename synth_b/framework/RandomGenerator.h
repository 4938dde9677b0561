#pragma once

#include <cstdint>

namespace synth_b {

// The linear congruential generator whose formula the noise source is defined
// by. One lives in every ObjectContext so that each plug-in instance renders
// the same samples from the same input, independent of other instances and of
// anything else in the process that draws random numbers.
struct RandomGenerator {
    uint32_t state = 1;

    // Next value in 0 ... 32767.
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 32767u);
    }
};

}  // namespace synth_b
