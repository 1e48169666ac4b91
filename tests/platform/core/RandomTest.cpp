/*
 * Checks that seeding the static random generator with the same value repeats the same 200 draws,
 * and that integer and float ranges stay within their bounds.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

TEST(RandomTest, SameSeedSameDrawsAndRangesHoldTheirBounds) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 200; ++i)
            values.push_back(Random::value());
        return values;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);

    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6) << "the integer maximum is exclusive";
        // 5 is the largest integer Range(3, 6) may give, and it has to turn up within the 2000
        // draws.
        sawMax |= n == 5;
        const float f = Random::Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMax);
    // Equal bounds give that bound back, although an exclusive maximum leaves the range empty.
    EXPECT_EQ(Random::Range(4, 4), 4);
}
