/*
 * Computes the unnormalised forward discrete Fourier transform in place, with a negative exponent.
 */
#pragma once
// The tests' spectrum measurements share one transform.
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

// In-place iterative radix-2 transform; `data.size()` is a power of two.
inline void fourierTransform(std::vector<std::complex<double>>& data) {
    const size_t n = data.size();
    // Reorders the entries by bit-reversed index: j is incremented with its carry running from the
    // top bit down, and the swap happens only when i < j, so each pair is swapped once.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Each stage doubles the butterfly length, and unit is the twiddle step for that length.
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> unit = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; ++k) {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= unit;
            }
        }
    }
}
