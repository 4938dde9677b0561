/*
 * Reads the monotonic steady clock in milliseconds.
 */
#include "Clock.h"

#include <chrono>

namespace os {

uint32_t millisecondClock() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so the count wraps every 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(ms);
}

}  // namespace os
