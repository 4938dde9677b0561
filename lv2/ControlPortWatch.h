// Tells which control ports the host has moved since the last run. A port is
// applied when its value differs from the one last seen there, not from what
// the instrument holds: a program change, a restored state or the editor
// change the instrument without the host's ports following, and those must
// not be overwritten by the host's unchanged values.
//
// Audio thread: no allocation after construction.
#pragma once

#include <cstdint>
#include <vector>

namespace lv2bundle {

class ControlPortWatch {
public:
    // `initial` are the values the ports are taken to hold before the first
    // run: the instrument's own, so a host that leaves them at their defaults
    // changes nothing.
    explicit ControlPortWatch(std::vector<float> initial)
        : seen_(std::move(initial)), ports_(seen_.size(), nullptr) {}

    uint32_t count() const { return static_cast<uint32_t>(ports_.size()); }
    void connect(uint32_t index, const float* port) {
        if (index < ports_.size()) ports_[index] = port;
    }

    // Calls onMove(index, value) for each connected port whose value changed
    // since the last call; values that are not numbers are not taken.
    template <typename OnMove>
    void forEachMove(OnMove&& onMove) {
        for (uint32_t i = 0; i < ports_.size(); ++i) {
            if (!ports_[i]) continue;
            const float value = *ports_[i];
            if (value == seen_[i] || value != value) continue;
            seen_[i] = value;
            onMove(i, value);
        }
    }

    // Takes what the ports hold now as seen, without applying it: after a
    // restored state, whose port values the host sets along with it, the
    // instrument's restored values are the ones that count.
    void takeCurrentValues() {
        for (uint32_t i = 0; i < ports_.size(); ++i)
            if (ports_[i] && *ports_[i] == *ports_[i]) seen_[i] = *ports_[i];
    }

private:
    std::vector<float> seen_;
    std::vector<const float*> ports_;
};

}  // namespace lv2bundle
