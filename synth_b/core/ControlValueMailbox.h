#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace synth_b {

// The newest value of every control, handed from the threads that change
// controls (the audio thread for program loads and MIDI controllers, the
// host's threads for automation) to the editor's thread, which shows them on
// its next idle step. Only the newest value of a control matters, so one
// slot per control suffices and nothing waits. Controls live and die on the
// editor's thread only; this is why nobody else touches them.
class ControlValueMailbox {
public:
    explicit ControlValueMailbox(int32_t controlCount)
        : count(controlCount),
          values(std::make_unique<std::atomic<float>[]>(static_cast<size_t>(controlCount))),
          fresh(std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(controlCount))) {}

    // Any thread; indices out of range are ignored.
    void post(int32_t index, float value) {
        if (index < 0 || index >= count) return;
        values[index].store(value, std::memory_order_relaxed);
        fresh[index].store(true, std::memory_order_release);
    }

    // Editor thread: show(index, value) for every control posted since the
    // last call.
    template <class Show>
    void collect(Show&& show) {
        for (int32_t i = 0; i < count; ++i)
            if (fresh[i].load(std::memory_order_relaxed) && fresh[i].exchange(false, std::memory_order_acquire))
                show(i, values[i].load(std::memory_order_relaxed));
    }

    void clear() {
        for (int32_t i = 0; i < count; ++i) fresh[i].store(false, std::memory_order_relaxed);
    }

private:
    int32_t count;
    std::unique_ptr<std::atomic<float>[]> values;
    std::unique_ptr<std::atomic<bool>[]> fresh;
};

}  // namespace synth_b
