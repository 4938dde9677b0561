#pragma once

#include <cstdint>

#include "synth_b/modules/FlushDenormal.h"

namespace synth_b {

// One of the reverb's series all-pass diffusers (feedback 0.5). The line's
// storage belongs to the Reverb, which sizes it for the highest rate and sets
// the length for the current one.
struct ReverbAllPass {
    float feedback = 0.5f;
    float* line = nullptr;
    int32_t length = 1;
    int32_t position = 0;

    // Runs the all-pass in place over `frames` samples, with its position in
    // a local (the line writes cannot alias it).
    void run(float* samples, int32_t frames) {
        int32_t at = position;
        for (int32_t n = 0; n < frames; ++n) {
            const float input = samples[n];
            float buffered = flushDenormal(line[at]);
            line[at] = input + buffered * feedback;
            if (++at >= length) at = 0;
            samples[n] = buffered - input;
        }
        position = at;
    }
};

}  // namespace synth_b
