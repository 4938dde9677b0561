#pragma once

#include <cmath>
#include <cstdint>

namespace synth_b {

// Tells the core when the instrument's output has ended, so that the graph
// may stop (audio thread, once per host block).
//
// A block of exact zeros is silence. So is output that has stayed below
// kLevel (about -600 dB full scale, far under the 24-bit floor near -144 dB)
// for kRunLength samples in a row; from there on such samples go out as exact
// zeros. The units flush their own denormals, so without a processor-wide
// mode a finished tail reaches exact zeros anyway; a host that sets
// flush-to-zero and denormals-are-zero on its audio thread keeps those values
// from ever becoming denormal, and the tail then settles around 1e-36 for
// good. The run is counted over the output stream, not per block, and the
// quiet samples past it are zeroed whether or not the graph ran: the samples
// do not depend on the host's block size.
class SilenceDetector {
public:
    static constexpr float kLevel = 1e-30f;
    static constexpr int32_t kRunLength = 1024;

    // A block the graph rendered. Zeroes the quiet samples past a full run;
    // true when the block leaves the output silent.
    bool rendered(float* left, float* right, int32_t frames) {
        bool allZero = true;
        for (int32_t i = 0; i < frames; ++i) {
            if (!(std::fabs(left[i]) < kLevel && std::fabs(right[i]) < kLevel)) {
                run_ = 0;
                allZero = false;
            } else if (run_ < kRunLength) {
                ++run_;
                allZero = allZero && left[i] == 0.0f && right[i] == 0.0f;
            } else {
                left[i] = 0.0f;
                right[i] = 0.0f;
            }
        }
        return allZero || run_ >= kRunLength;
    }

    // A block of zeros written without running the graph.
    void skipped(int32_t frames) {
        run_ = frames >= kRunLength - run_ ? kRunLength : run_ + frames;
    }

private:
    int32_t run_ = 0;  // quiet samples in a row, up to kRunLength
};

}  // namespace synth_b
