// A change made on one of the host's other threads that the audio thread must
// apply between two blocks (through its change queue).
#pragma once

#include <cstdint>

namespace synth_a {

struct HostChange {
    enum class Kind : uint8_t { Program, SampleRate };
    Kind kind = Kind::Program;
    int32_t value = 0;
};

}  // namespace synth_a
