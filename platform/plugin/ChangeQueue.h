// Changes from the host's other threads and the editor to the audio thread,
// which applies them in order at the start of its next block (or at once,
// through the same queue, while processing is suspended).
//
// Producers claim a slot of a fixed ring with one compare-and-swap; the
// audio thread takes slots without waiting for anyone. Nothing is lost: a
// change that finds the ring full spills into a linked overflow that the
// audio thread takes after the ring, and once anything has spilled, later
// changes spill too until the audio thread has caught up, so the changes of
// each thread keep their order. Only a spilling producer allocates, never the
// audio thread, which hands spent overflow nodes back for reuse. A producer
// that must not allocate (the audio thread itself) uses tryPush.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace plugin {

template <typename Change, size_t Capacity>
class ChangeQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    ChangeQueue() {
        for (size_t i = 0; i < Capacity; ++i) slots_[i].sequence.store(i, std::memory_order_relaxed);
        spillHead_ = new Node;
        spillTail_.store(spillHead_, std::memory_order_relaxed);
    }
    ~ChangeQueue() {
        deleteChain(spillHead_);
        deleteChain(spare_.load(std::memory_order_relaxed));
    }
    ChangeQueue(const ChangeQueue&) = delete;
    ChangeQueue& operator=(const ChangeQueue&) = delete;

    // Any thread: the change is always kept (allocating only when the ring
    // is full).
    void push(const Change& change) {
        if (spilled_.load() == 0 && pushRing(change)) return;
        spill(change);
    }

    // Any thread, without allocating. False (the change is not queued) when
    // the ring is full or changes have spilled.
    bool tryPush(const Change& change) { return spilled_.load() == 0 && pushRing(change); }

    // Consumer (one thread at a time): the oldest change; false when none.
    bool pop(Change& change) { return popRing(change) || popSpilled(change); }

    // Consumer: applies the changes queued so far, in order. Changes that
    // arrive meanwhile beyond a ring's worth wait for the next call, so a
    // busy producer cannot hold the audio thread here.
    template <typename Apply>
    void drain(Apply&& apply) {
        const size_t limit = Capacity + spilled_.load();
        Change change;
        for (size_t n = 0; n < limit && pop(change); ++n) apply(change);
    }

    static constexpr size_t capacity() { return Capacity; }

private:
    static constexpr size_t kMask = Capacity - 1;

    struct Slot {
        std::atomic<size_t> sequence;
        Change change;
    };

    struct Node {
        std::atomic<Node*> next{nullptr};
        Change change{};
    };

    bool pushRing(const Change& change) {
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

    bool popRing(Change& change) {
        const size_t position = head_.load(std::memory_order_relaxed);
        Slot& slot = slots_[position & kMask];
        if (slot.sequence.load(std::memory_order_acquire) != position + 1) return false;
        change = slot.change;
        slot.sequence.store(position + Capacity, std::memory_order_release);
        head_.store(position + 1, std::memory_order_relaxed);
        return true;
    }

    // The overflow is a list whose first node is spent: a producer links a
    // new node behind the last with one exchange, the consumer reads the
    // node after the first and makes it the new first.
    void spill(const Change& change) {
        spilled_.fetch_add(1);
        Node* node = takeSpare();
        if (!node) node = new Node;
        node->next.store(nullptr, std::memory_order_relaxed);
        node->change = change;
        Node* last = spillTail_.exchange(node, std::memory_order_acq_rel);
        last->next.store(node, std::memory_order_release);
    }

    bool popSpilled(Change& change) {
        Node* spent = spillHead_;
        Node* next = spent->next.load(std::memory_order_acquire);
        if (!next) return false;  // empty, or a producer is still linking
        change = next->change;
        spillHead_ = next;
        giveSpare(spent);
        spilled_.fetch_sub(1);
        return true;
    }

    // Spare nodes: the consumer pushes, producers pop one at a time (the
    // lock keeps two producers from popping the same node; the consumer
    // never takes it).
    void giveSpare(Node* node) {
        Node* top = spare_.load(std::memory_order_relaxed);
        do node->next.store(top, std::memory_order_relaxed);
        while (!spare_.compare_exchange_weak(top, node, std::memory_order_release, std::memory_order_relaxed));
    }

    Node* takeSpare() {
        std::lock_guard<std::mutex> guard(spareLock_);
        Node* top = spare_.load(std::memory_order_acquire);
        while (top && !spare_.compare_exchange_weak(top, top->next.load(std::memory_order_relaxed),
                                                    std::memory_order_acquire))
            ;
        return top;
    }

    static void deleteChain(Node* node) {
        while (node) {
            Node* next = node->next.load(std::memory_order_relaxed);
            delete node;
            node = next;
        }
    }

    std::array<Slot, Capacity> slots_;
    alignas(64) std::atomic<size_t> tail_{0};
    alignas(64) std::atomic<size_t> head_{0};
    std::atomic<size_t> spilled_{0};  // changes spilled and not yet taken
    std::atomic<Node*> spillTail_{nullptr};
    Node* spillHead_ = nullptr;  // consumer only
    std::atomic<Node*> spare_{nullptr};
    std::mutex spareLock_;
};

}  // namespace plugin
