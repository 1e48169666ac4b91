#include "platform/core/World.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;

// Worlds replaced through a unique_ptr end out of creation order; the current one must never be
// left pointing at a world that is gone.
TEST(WorldCurrencyTest, WorldsEndingOutOfOrderNeverLeaveAGoneWorldCurrent) {
    ASSERT_FALSE(World::HasCurrent());
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    first.reset(); // the one the second would fall back to
    EXPECT_EQ(&World::Current(), second.get());
    second.reset();
    EXPECT_FALSE(World::HasCurrent());
}

TEST(WorldCurrencyTest, ReplacingAWorldFallsBackToTheOneBeforeBoth) {
    World outer;
    auto inner = std::make_unique<World>();
    inner = std::make_unique<World>(); // the new one is made before the old one ends
    EXPECT_EQ(&World::Current(), inner.get());
    inner.reset();
    EXPECT_EQ(&World::Current(), &outer);
}
