/*
 * Checks the three stars of a level from a table of outcomes, each star on its own and then their
 * count. Arriving is the condition for the other two.
 */
#include "gameplay/EarnedStars.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

TEST(EarnedStars, EachStarIsForArrivingMostCoinsAndNoHit) {
    struct Case {
        const char* name;
        bool arrived;
        int picked, inLevel, hits;
        bool coins, clean;
        int count;
    };
    // The coin star needs 80 %, so 8 of 10 earns it and 7 does not. With 0 of 0 there is no ratio
    // to take, and the star is given.
    const Case cases[] = {
        {"all coins, no hit", true, 10, 10, 0, true, true, 3},
        {"80 % of the coins is enough", true, 8, 10, 0, true, true, 3},
        {"few coins", true, 7, 10, 0, false, true, 2},
        {"a hit", true, 10, 10, 1, true, false, 2},
        {"few coins and a hit", true, 1, 10, 2, false, false, 1},
        {"a level without coins", true, 0, 0, 0, true, true, 3},
        {"not arrived earns nothing", false, 10, 10, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        const EarnedStars stars = EarnedStars::For(c.arrived, c.picked, c.inLevel, c.hits);
        EXPECT_EQ(stars.arrived, c.arrived) << c.name;
        EXPECT_EQ(stars.coins, c.coins) << c.name;
        EXPECT_EQ(stars.clean, c.clean) << c.name;
        EXPECT_EQ(stars.count(), c.count) << c.name;
    }
}

} // namespace
} // namespace Kestro
