// Large zeroed buffers whose pages cost no resident memory until written.
// Delay lines and the like are allocated at creation or at a new sample rate
// (never on the audio thread) for their longest length, and most of them stay
// silent for the life of an instance; the system maps their pages in lazily,
// one at a time, when a first sample is written there. calloc cannot promise
// that: below its mapping threshold (which grows as the process frees large
// blocks) it clears heap memory by hand and so touches every page.
#pragma once

#include <cstddef>

namespace os {

// Returns null when the system has no memory for it.
void* allocateZeroedPages(std::size_t bytes);
// bytes as given to allocateZeroedPages; null is ignored.
void freeZeroedPages(void* memory, std::size_t bytes);

}  // namespace os
