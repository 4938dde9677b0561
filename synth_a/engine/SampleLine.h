// Storage for delay, comb and reverb lines. The lines are long (seconds of
// audio per channel) and most stay silent for the life of an instance, so the
// long ones come as zeroed pages that the system maps in lazily: a line costs
// resident memory only once a voice or channel actually writes it. Short lines
// come from calloc. Never called on the audio thread.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include "os/ZeroedPages.h"

namespace synth_a {

constexpr std::size_t kPageBackedLineBytes = 64 * 1024;

inline float* allocateSampleLine(std::size_t samples) {
    const std::size_t bytes = (samples == 0 ? 1 : samples) * sizeof(float);
    void* memory = bytes >= kPageBackedLineBytes ? os::allocateZeroedPages(bytes)
                                                 : std::calloc(bytes, 1);
    if (!memory) throw std::bad_alloc();
    return static_cast<float*>(memory);
}

// samples as given to allocateSampleLine; null is ignored.
inline void freeSampleLine(float* line, std::size_t samples) {
    const std::size_t bytes = (samples == 0 ? 1 : samples) * sizeof(float);
    if (bytes >= kPageBackedLineBytes) os::freeZeroedPages(line, bytes);
    else std::free(line);
}

}  // namespace synth_a
