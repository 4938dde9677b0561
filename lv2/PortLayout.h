// Port order of both LV2 editions: one control input per host parameter, in
// host parameter order (port index = parameter index), then the event input
// (MIDI and the host's time position), then the left and right audio outputs.
#pragma once

#include <cstdint>

namespace lv2bundle {

struct PortLayout {
    uint32_t controlCount;

    uint32_t eventInput() const { return controlCount; }
    uint32_t audioLeft() const { return controlCount + 1; }
    uint32_t audioRight() const { return controlCount + 2; }
    uint32_t portCount() const { return controlCount + 3; }
};

}  // namespace lv2bundle
