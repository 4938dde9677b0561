// The engine's control block: voices, modulation, filters and the channel
// effects compute their settings once per block of this many samples and ramp
// gains across it.
#pragma once

namespace synth_a {

constexpr int kBlockSize = 256;

}  // namespace synth_a
