#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "synth_b/plugin/PluginChange.h"

namespace synthb {

// Fixed-size lock-free queue of PluginChanges from any number of host and
// editor threads to the audio thread. Each slot carries a sequence number that
// tells producers and the consumer whose turn it is, so a producer claims a
// slot with one compare-and-swap and nobody ever waits for another thread.
// Nothing allocates after construction.
template <size_t Capacity>
class PluginChangeQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0,
                  "capacity must be a power of two");

public:
    PluginChangeQueue() {
        for (size_t i = 0; i < Capacity; ++i) slots_[i].sequence.store(i, std::memory_order_relaxed);
    }
    PluginChangeQueue(const PluginChangeQueue&) = delete;
    PluginChangeQueue& operator=(const PluginChangeQueue&) = delete;

    // Any thread. False when the queue is full: the change is not queued.
    bool push(const PluginChange& change) {
        size_t position = tail_.load(std::memory_order_relaxed);
        for (;;) {
            Slot& slot = slots_[position & kMask];
            const size_t sequence = slot.sequence.load(std::memory_order_acquire);
            const intptr_t lag = static_cast<intptr_t>(sequence) - static_cast<intptr_t>(position);
            if (lag == 0) {
                if (tail_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                    slot.change = change;
                    slot.sequence.store(position + 1, std::memory_order_release);
                    return true;
                }
            } else if (lag < 0) {
                return false;  // the consumer has not freed this slot yet: full
            } else {
                position = tail_.load(std::memory_order_relaxed);
            }
        }
    }

    // Consumer (one thread at a time). False when nothing is queued.
    bool pop(PluginChange& change) {
        const size_t position = head_.load(std::memory_order_relaxed);
        Slot& slot = slots_[position & kMask];
        const size_t sequence = slot.sequence.load(std::memory_order_acquire);
        if (sequence != position + 1) return false;
        change = slot.change;
        slot.sequence.store(position + Capacity, std::memory_order_release);
        head_.store(position + 1, std::memory_order_relaxed);
        return true;
    }

    static constexpr size_t capacity() { return Capacity; }

private:
    static constexpr size_t kMask = Capacity - 1;

    struct Slot {
        std::atomic<size_t> sequence;
        PluginChange change;
    };

    std::array<Slot, Capacity> slots_;
    alignas(64) std::atomic<size_t> tail_{0};
    alignas(64) std::atomic<size_t> head_{0};
};

}  // namespace synthb
