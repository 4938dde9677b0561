// Shared ownership in the kit's style: whoever keeps an object calls remember(),
// whoever lets go calls forget(); the last forget() deletes it. Bitmaps are shared
// this way between an editor and the controls that draw them.
#pragma once

#include <atomic>
#include <cstdint>

class CReferenceCounter {
public:
    CReferenceCounter() = default;
    virtual ~CReferenceCounter() = default;
    CReferenceCounter(const CReferenceCounter&) = delete;
    CReferenceCounter& operator=(const CReferenceCounter&) = delete;

    void remember() { count.fetch_add(1, std::memory_order_relaxed); }
    void forget() {
        if (count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    std::atomic<int32_t> count{1};
};
