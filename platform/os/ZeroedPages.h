// Large zeroed buffers whose pages cost no resident memory until written.
// Delay lines and the like are allocated at creation or at a new sample rate
// (never on the audio thread) for their longest length, and most of them stay
// silent for the life of an instance; the system maps their pages in lazily,
// one at a time, when a first sample is written there. calloc cannot promise
// that: below its mapping threshold (which grows as the process frees large
// blocks) it clears heap memory by hand and so touches every page.
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {

// Returns null when the system has no memory for it.
void* allocateZeroedPages(std::size_t bytes);
// bytes as given to allocateZeroedPages; null is ignored.
void freeZeroedPages(void* memory, std::size_t bytes);

// Maps in now, off the audio thread, the pages of [memory, memory + bytes) of
// a zeroed block that the audio thread is sure to write first: writing a zero
// into each page costs the page fault here instead of in a process call.
inline void mapPagesIn(void* memory, std::size_t bytes) {
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    if (bytes == 0) return;
    for (std::uintptr_t page = begin & ~(kPage - 1); page < begin + bytes; page += kPage)
        *reinterpret_cast<volatile char*>(page < begin ? begin : page) = 0;
}

}  // namespace os
