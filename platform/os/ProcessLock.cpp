/*
 * Returns one mutex, built on the first call.
 */
#include "ProcessLock.h"

namespace os {

std::mutex& processLock() {
    // C++ makes a local static's first initialisation thread-safe.
    static std::mutex lock;
    return lock;
}

}  // namespace os
