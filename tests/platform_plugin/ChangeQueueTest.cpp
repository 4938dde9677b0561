#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "plugin/ChangeQueue.h"

namespace plugin {
namespace {

struct Numbered {
    int producer = 0;
    int number = 0;
};

std::vector<int> drained(ChangeQueue<Numbered, 4>& queue) {
    std::vector<int> numbers;
    queue.drain([&](const Numbered& change) { numbers.push_back(change.number); });
    return numbers;
}

// A full ring keeps every change; a producer that must not allocate is told
// no instead, also while spilled changes wait (it would overtake them).
TEST(ChangeQueue, FullQueueLosesNothingAndKeepsOrder) {
    ChangeQueue<Numbered, 4> queue;
    for (int n = 0; n < 11; ++n) queue.push({0, n});
    EXPECT_FALSE(queue.tryPush({0, 99}));
    EXPECT_EQ(drained(queue), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // Caught up: the ring takes changes again, spare overflow nodes are reused.
    EXPECT_TRUE(queue.tryPush({0, 11}));
    for (int n = 12; n < 20; ++n) queue.push({0, n});
    EXPECT_EQ(drained(queue), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_TRUE(drained(queue).empty());
}

// A partly drained overflow: what the consumer left stays ahead of what
// comes next.
TEST(ChangeQueue, ChangesAfterAPartialDrainFollowTheOverflow) {
    ChangeQueue<Numbered, 4> queue;
    for (int n = 0; n < 8; ++n) queue.push({0, n});
    Numbered change;
    for (int n = 0; n < 6; ++n) ASSERT_TRUE(queue.pop(change));
    EXPECT_EQ(change.number, 5);
    queue.push({0, 8});
    EXPECT_EQ(drained(queue), (std::vector<int>{6, 7, 8}));
}

TEST(ChangeQueue, EveryProducersChangesArriveInOrderUnderLoad) {
    ChangeQueue<Numbered, 64> queue;
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 20000;
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int n = 0; n < kPerProducer; ++n) queue.push({p, n});
            running.fetch_sub(1);
        });
    }
    std::array<int, kProducers> next{};
    int received = 0;
    Numbered change;
    while (running.load() > 0 || received < kProducers * kPerProducer) {
        if (!queue.pop(change)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(change.number, next[change.producer]) << "producer " << change.producer;
        ++next[change.producer];
        ++received;
    }
    for (auto& t : producers) t.join();
    EXPECT_EQ(received, kProducers * kPerProducer);
    EXPECT_FALSE(queue.pop(change));
}

}  // namespace
}  // namespace plugin
