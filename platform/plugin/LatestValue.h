// A value the host's other threads replace now and then and the audio thread
// picks up between blocks, too large for the change queue (a key table, say):
// three copies, so that the writer never touches the copy the audio thread
// reads and neither waits for the other. Only the newest value counts: one
// written twice before the audio thread looks is taken once, as the second.
//
// Writers (host threads, the editor) are serialised by a lock the audio
// thread never takes; the audio thread neither locks nor allocates.
#pragma once

#include <atomic>
#include <mutex>

namespace plugin {

template <typename T>
class LatestValue {
public:
    // Host threads.
    void publish(const T& value) {
        std::lock_guard<std::mutex> guard(writerLock_);
        slots_[back_] = value;
        back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex;
    }

    // Audio thread (one thread at a time): the value published since the
    // last call, or null. It stays valid until the next call.
    const T* take() {
        if ((middle_.load(std::memory_order_acquire) & kFresh) == 0) return nullptr;
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
        return &slots_[front_];
    }

private:
    static constexpr unsigned kIndex = 3;
    static constexpr unsigned kFresh = 4;

    T slots_[3]{};
    std::atomic<unsigned> middle_{1};
    unsigned back_ = 0;   // writers only
    unsigned front_ = 2;  // audio thread only
    std::mutex writerLock_;
};

}  // namespace plugin
