// Fixed-size queue from the host's other threads to the audio thread. The audio
// thread drains it without locks or allocation at the start of each block.
// Several host threads may push: they take turns through a tiny spin flag that
// only producers touch, so the audio thread never waits on it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

#include "HostChange.h"

namespace synth_a {

template <uint32_t Capacity>
class HostChangeQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // Host threads. False when the queue is full (the change is not queued).
    bool push(const HostChange& change) {
        while (producerBusy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
        uint32_t tail = tail_.load(std::memory_order_relaxed);
        bool room = tail - head_.load(std::memory_order_acquire) < Capacity;
        if (room) {
            slots_[tail & (Capacity - 1)] = change;
            tail_.store(tail + 1, std::memory_order_release);
        }
        producerBusy_.clear(std::memory_order_release);
        return room;
    }

    // Audio thread: applies every queued change in order.
    template <typename Apply>
    void drain(Apply&& apply) {
        uint32_t head = head_.load(std::memory_order_relaxed);
        const uint32_t tail = tail_.load(std::memory_order_acquire);
        for (; head != tail; ++head) apply(slots_[head & (Capacity - 1)]);
        head_.store(head, std::memory_order_release);
    }

private:
    std::array<HostChange, Capacity> slots_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
    std::atomic_flag producerBusy_ = ATOMIC_FLAG_INIT;
};

}  // namespace synth_a
