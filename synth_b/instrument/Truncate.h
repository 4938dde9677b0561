#pragma once

#include <cmath>

namespace synth_b {

// Control values carry integers (program numbers, switch positions) as floats.
// Truncates toward zero like a cast, but a value that no int in [lo, hi] can
// hold (NaN, huge, out of range) yields `fallback` instead of undefined
// behaviour.
inline int truncateInRange(float v, int lo, int hi, int fallback) {
    float t = std::trunc(v);
    if (!(t >= static_cast<float>(lo) && t <= static_cast<float>(hi))) return fallback;
    return static_cast<int>(t);
}

// Truncation for values whose range the caller does not restrict: limited to
// +-2^24 so the cast is always defined; NaN gives 0.
inline int truncateToInt(float v) {
    constexpr float kLimit = 16777216.0f;
    if (!(v == v)) return 0;
    if (v > kLimit) v = kLimit;
    if (v < -kLimit) v = -kLimit;
    return static_cast<int>(v);
}

}  // namespace synth_b
