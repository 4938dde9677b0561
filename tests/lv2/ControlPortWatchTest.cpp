/*
 * Checks that a ControlPortWatch, built from the ports' default values and connected to the host's
 * port buffers, reports through forEachMove only a port whose value changed since it was last
 * seen, and each change once. A NaN value is not reported as a move, and a connect to an index
 * past the defaults has no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "ControlPortWatch.h"

namespace {

using Moves = std::vector<std::pair<uint32_t, float>>;

// Keeps the moves in the order forEachMove reports them, so comparing with the expected lists also
// checks that order, for example port 0 before port 2.
Moves movesOf(lv2bundle::ControlPortWatch& watch) {
    Moves moves;
    watch.forEachMove([&](uint32_t i, float v) { moves.push_back({i, v}); });
    return moves;
}

TEST(ControlPortWatch, OnlyPortsTheHostMovedAreApplied) {
    float ports[3] = {0.5f, 1.f, -1.f};
    lv2bundle::ControlPortWatch watch({0.5f, 1.f, -1.f});
    for (uint32_t i = 0; i < 3; ++i) watch.connect(i, &ports[i]);

    EXPECT_TRUE(movesOf(watch).empty());  // the host left the defaults
    ports[1] = 0.f;
    EXPECT_EQ(movesOf(watch), (Moves{{1, 0.f}}));
    EXPECT_TRUE(movesOf(watch).empty());  // applied once, not every run
    ports[0] = 0.25f;
    ports[2] = 1.f;
    EXPECT_EQ(movesOf(watch), (Moves{{0, 0.25f}, {2, 1.f}}));
}

TEST(ControlPortWatch, NoNumbersAndUnconnectedPortsAreLeftAlone) {
    float port = 0.5f;
    lv2bundle::ControlPortWatch watch({0.5f, 0.5f});
    watch.connect(0, &port);
    watch.connect(7, &port);  // no such port
    port = std::nanf("");
    EXPECT_TRUE(movesOf(watch).empty());
    port = 0.75f;
    EXPECT_EQ(movesOf(watch), (Moves{{0, 0.75f}}));
}

}  // namespace
