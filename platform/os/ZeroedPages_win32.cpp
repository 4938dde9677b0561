#include <windows.h>

#include "ZeroedPages.h"

namespace os {

// Committed pages are zero and take physical memory only when first touched.
void* allocateZeroedPages(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes == 0 ? 1 : bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void freeZeroedPages(void* memory, std::size_t) {
    if (memory) VirtualFree(memory, 0, MEM_RELEASE);
}

}  // namespace os
