// Millisecond clock for timing recorded events: counts up from an arbitrary
// origin and wraps at 2^32 like the multimedia timer hosts know.
#pragma once

#include <cstdint>

namespace os {

uint32_t millisecondClock();

}  // namespace os
