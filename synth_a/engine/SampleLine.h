// Storage for delay, comb and reverb lines. The lines are long (seconds of
// audio per channel) and most stay silent for the life of an instance, so they
// come zeroed from calloc: the system hands out untouched pages lazily, and a
// line costs resident memory only once a voice or channel actually writes it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace synth_a {

inline float* allocateSampleLine(std::size_t samples) {
    void* memory = std::calloc(samples == 0 ? 1 : samples, sizeof(float));
    if (!memory) throw std::bad_alloc();
    return static_cast<float*>(memory);
}

inline void freeSampleLine(float* line) { std::free(line); }

}  // namespace synth_a
