#pragma once

namespace synth_b {

// Band-limited unit impulses at 32 fractional positions, shared by every Saw
// and Pulse of the process. Fragment j is a windowed-sinc impulse centred 7.5
// samples after its start plus j/32 of a sample; its first 16 taps are used,
// the other 16 stay 0 so that a shifted read of a 32-entry buffer stays inside.
class ImpulseTable {
public:
    static constexpr int kFragments = 32;
    static constexpr int kTaps = 16;
    static constexpr int kFragmentLength = 32;

    // Built on first use (thread-safe) and kept for the life of the process;
    // read-only afterwards.
    static const ImpulseTable& instance();

    const float* fragment(int j) const { return fragments_[j]; }

private:
    ImpulseTable();
    float fragments_[kFragments][kFragmentLength] = {};
};

}  // namespace synth_b
