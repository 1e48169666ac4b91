#include "content/UiStyle.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Kestro::Content {
namespace {

const char* const kRewardSprites[] = {"icon_key",     "icon_lock",  "icon_home",   "icon_check", "icon_coin",
                                      "chest_closed", "chest_open", "chest_coins", "chest_item"};

// The texel of a sprite at a fraction of its region, from the bottom left.
Engine::Color TexelAt(const Engine::Sprite& sprite, float fx, float fy) {
    const Engine::Rect& r = sprite.pixelRect;
    return sprite.texture->GetPixel(static_cast<int>(r.x + fx * (r.width - 1) + 0.5f),
                                    static_cast<int>(r.y + fy * (r.height - 1) + 0.5f));
}

TEST(RewardArtTest, EverySharedPictureIsInTheScreensAtlasWholeAndUncut) {
    const UiStyle style;
    for (const char* name : kRewardSprites) {
        SCOPED_TRACE(name);
        const auto sprite = style.Sprite(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture, style.atlas()->texture());
        EXPECT_GE(sprite->size().x, 96);
        int opaque = 0, edgeInk = 0;
        const int side = static_cast<int>(sprite->size().x);
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                const float a = TexelAt(*sprite, i / (side - 1.f), j / (side - 1.f)).a;
                opaque += a > 0.99f;
                const bool onEdge = i == 0 || j == 0 || i == side - 1 || j == side - 1;
                edgeInk += onEdge && a > 0.01f;
            }
        // A picture, not a plain quad, and nothing of it cut off by the sprite's edge.
        EXPECT_GT(opaque, side * side / 5);
        EXPECT_LT(opaque, side * side * 9 / 10);
        EXPECT_EQ(edgeInk, 0);
    }
}

TEST(RewardArtTest, EveryChestStandsOnTheSameBodySoOpeningSwapsThePictureInPlace) {
    const UiStyle style;
    const auto closed = style.Sprite("chest_closed");
    ASSERT_NE(closed, nullptr);
    for (const char* name : {"chest_open", "chest_coins", "chest_item"}) {
        SCOPED_TRACE(name);
        const auto open = style.Sprite(name);
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open->size(), closed->size());
        // The lower quarter of the body, below the lock plates, is the same wood and straps.
        int differing = 0;
        for (float fy = 0.02f; fy < 0.25f; fy += 0.01f)
            for (float fx = 0.f; fx <= 1.f; fx += 0.01f) {
                const Engine::Color a = TexelAt(*closed, fx, fy), b = TexelAt(*open, fx, fy);
                differing +=
                    std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) >
                    0.02f;
            }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace Kestro::Content
