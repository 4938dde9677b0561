#pragma once

namespace synth_b {

// Square roots of 0 ... 1 in 2^-16 steps (65 537 entries), shared by every
// Balance of the process so that the per-sample level match needs no sqrt.
class SqrtTable {
public:
    static constexpr int kSteps = 65536;

    // Built on first use (thread-safe), read-only afterwards.
    static const SqrtTable& instance();

    // sqrt(v): 0 below 0 (and for NaN), 1 above 1, else the table entry below v.
    float root(float v) const {
        if (!(v >= 0.0f)) return 0.0f;
        if (v > 1.0f) return 1.0f;
        return entries_[static_cast<int>(v * static_cast<float>(kSteps))];
    }

    float entry(int i) const { return entries_[i]; }

private:
    SqrtTable();
    float entries_[kSteps + 1];
};

}  // namespace synth_b
