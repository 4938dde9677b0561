// Shared fixture pieces for the channel effect tests: a program's parameters at
// their defaults, the process tables, and a block-by-block driver.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a::test {

inline std::unique_ptr<ParameterSet> defaultParameters() {
    auto set = std::make_unique<ParameterSet>();
    resetParameterSet(*set);
    loadDefaultParameters(*set);
    return set;
}

struct Tables {
    const LookupTables* tables = acquireLookupTables();
    ~Tables() { releaseLookupTables(); }
};

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

// Runs a block function over whole 256-sample blocks of the input (padded with
// silence to a whole number of blocks).
inline Stereo runBlocks(Stereo in, const std::function<void(float*, float*)>& block) {
    const size_t blocks = (in.left.size() + kBlockSize - 1) / kBlockSize;
    in.left.resize(blocks * kBlockSize, 0.f);
    in.right.resize(blocks * kBlockSize, 0.f);
    for (size_t b = 0; b < blocks; ++b)
        block(in.left.data() + b * kBlockSize, in.right.data() + b * kBlockSize);
    return in;
}

inline Stereo silence(size_t n) { return {std::vector<float>(n, 0.f), std::vector<float>(n, 0.f)}; }

inline Stereo click(size_t n, size_t at, float level = 1.f) {
    Stereo s = silence(n);
    s.left[at] = s.right[at] = level;
    return s;
}

inline Stereo sine(size_t n, float frequency, float sampleRate, float amplitude) {
    Stereo s = silence(n);
    for (size_t i = 0; i < n; ++i)
        s.left[i] = s.right[i] = amplitude * static_cast<float>(std::sin(
                                                 2.0 * M_PI * frequency * static_cast<double>(i) / sampleRate));
    return s;
}

inline double rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

inline bool allFinite(const std::vector<float>& x) {
    for (float v : x)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace synth_a::test
