#pragma once

#include <array>
#include <cstdint>

#include "synth_b/modules/FlushDenormal.h"

namespace synthb {

// One of the reverb's series all-pass diffusers (feedback 0.5). Lines have
// fixed sample counts; every all-pass has room for the longest.
struct ReverbAllPass {
    static constexpr int32_t kMaxLength = 579;

    float feedback = 0.5f;
    std::array<float, kMaxLength> line{};
    int32_t length = kMaxLength;
    int32_t position = 0;

    float process(float input) {
        float buffered = flushDenormal(line[position]);
        line[position] = input + buffered * feedback;
        if (++position >= length) position = 0;
        return buffered - input;
    }
};

}  // namespace synthb
