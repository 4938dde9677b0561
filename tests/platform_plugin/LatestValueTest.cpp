#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "plugin/LatestValue.h"

namespace {

TEST(LatestValue, ReaderGetsOnlyTheNewestValueOnce) {
    plugin::LatestValue<int> value;
    EXPECT_EQ(value.take(), nullptr);
    value.publish(1);
    value.publish(2);
    const int* taken = value.take();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 2);
    EXPECT_EQ(value.take(), nullptr);
    value.publish(3);
    EXPECT_EQ(*value.take(), 3);
}

// Every value a reader sees is whole (all its entries from one publish) and
// newer than the one before, while two writers publish at the same time.
TEST(LatestValue, ReaderNeverSeesAHalfWrittenValue) {
    using Table = std::array<int, 64>;
    plugin::LatestValue<Table> value;
    std::atomic<bool> done{false};
    auto writer = [&](int sign) {
        for (int n = 1; n <= 20000; ++n) {
            Table t;
            t.fill(sign * n);
            value.publish(t);
        }
    };
    std::thread up(writer, 1), down(writer, -1);
    std::thread reader([&] {
        int lastUp = 0, lastDown = 0;
        while (!done.load()) {
            const Table* t = value.take();
            if (!t) continue;
            for (int entry : *t) ASSERT_EQ(entry, (*t)[0]);
            int& last = (*t)[0] > 0 ? lastUp : lastDown;
            ASSERT_GT(std::abs((*t)[0]), std::abs(last));
            last = (*t)[0];
        }
    });
    up.join();
    down.join();
    done = true;
    reader.join();
}

}  // namespace
