#pragma once

#include <cstdint>

#include "synth_b/modules/FlushDenormal.h"

namespace synth_b {

// One comb filter of the reverb: a line whose output is low-passed (damp 1 /
// damp 2) and fed back. The line's storage belongs to the Reverb, which sizes
// it for the highest rate and sets the length for the current one.
struct ReverbComb {
    float feedback = 0.0f;
    float filterStore = 0.0f;
    float damp1 = 0.0f;
    float damp2 = 0.0f;
    float* line = nullptr;
    int32_t length = 1;
    int32_t position = 0;

    // The comb's running state copied into locals for a run over many frames,
    // so that the compiler keeps it in registers (the line writes cannot then
    // alias it). Written back by `save`.
    struct Run {
        float* line;
        int32_t position, length;
        float filterStore, damp1, damp2, feedback;

        explicit Run(ReverbComb& comb)
            : line(comb.line), position(comb.position), length(comb.length),
              filterStore(comb.filterStore), damp1(comb.damp1), damp2(comb.damp2),
              feedback(comb.feedback) {}

        // One frame: the delayed sample out, its low-passed feedback in.
        float process(float input) {
            float out = flushDenormal(line[position]);
            filterStore = flushDenormal(out * damp2 + filterStore * damp1);
            line[position] = input + filterStore * feedback;
            if (++position >= length) position = 0;
            return out;
        }

        void save(ReverbComb& comb) const {
            comb.position = position;
            comb.filterStore = filterStore;
        }
    };
};

}  // namespace synth_b
