/*
 * Backs zeroed blocks with anonymous private mappings, which the system hands out zero-filled.
 */
#include <sys/mman.h>

#include "ZeroedPages.h"

namespace os {

void* allocateZeroedPages(std::size_t bytes) {
    // A zero size becomes one byte, since mmap rejects length 0; freeing rounds the same way.
    void* memory = ::mmap(nullptr, bytes == 0 ? 1 : bytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void freeZeroedPages(void* memory, std::size_t bytes) {
    if (memory) ::munmap(memory, bytes == 0 ? 1 : bytes);
}

}  // namespace os
