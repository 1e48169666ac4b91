/*
 * Paints the icons of the shipped catalogue into an atlas and measures them pixel by pixel. The
 * fixture loads the catalogue and fills the atlas before each test; Measure then reduces a sprite
 * to a few figures and a copy of its pixels. The figures show that a picture is neither empty, cut
 * off nor plain, and the copies show whether two pictures are the same.
 */
#include "content/art/ItemIcons.h"

#include "content/CatalogueLoader.h"
#include "content/look/ItemLooks.h"
#include "core/GameAssets.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/ui/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace Kestro::Content::Art {
namespace {

struct Painted {
    float opaqueShare = 0;   // of the square, alpha over one half
    float edgeAlpha = 0;     // the most opaque pixel of the outer ring
    std::size_t colours = 0; // distinct opaque colours, quantised
    // Four bytes a pixel, row by row, so two equal lists mean the same picture.
    std::vector<std::uint8_t> pixels;
};

// Reads the sprite's own rectangle out of the texture it lies in, in a single pass that fills all
// the figures.
Painted Measure(const Engine::Sprite& sprite) {
    Painted painted;
    // The sprite is one part of a larger texture, so every read below is shifted by this corner.
    const int x0 = static_cast<int>(sprite.pixelRect.x), y0 = static_cast<int>(sprite.pixelRect.y);
    const int w = static_cast<int>(sprite.pixelRect.width), h = static_cast<int>(sprite.pixelRect.height);
    std::set<int> colours;
    int opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Engine::Color c = sprite.texture->GetPixel(x0 + x, y0 + y);
            painted.pixels.insert(painted.pixels.end(),
                                  {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                                   static_cast<std::uint8_t>(c.b * 255),
                                   static_cast<std::uint8_t>(c.a * 255)});
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                painted.edgeAlpha = std::max(painted.edgeAlpha, c.a);
            if (c.a > 0.5f) {
                ++opaque;
                // Each channel becomes a step from 0 to 7 and the three are packed into one
                // number: red 1, green 0.5, blue 0 gives 7 * 64 + 3 * 8 + 0 = 472. Slight shading
                // thus rarely counts as another colour.
                colours.insert(static_cast<int>(c.r * 7) * 64 + static_cast<int>(c.g * 7) * 8 +
                               static_cast<int>(c.b * 7));
            }
        }
    painted.opaqueShare = static_cast<float>(opaque) / static_cast<float>(w * h);
    painted.colours = colours.size();
    return painted;
}

class ItemIconsTest : public testing::Test {
protected:
    // Loaded anew for each test, so a test may change its catalogue without touching the others.
    std::unique_ptr<GameAssets> assets = LoadGameAssets(Engine::AssetDirectory::path() / "catalogue.json");
    Engine::SpriteAtlas atlas{"icons", 1024, 1024};
    void SetUp() override { AddItemIcons(atlas, *assets); }
};

TEST_F(ItemIconsTest, EveryItemAndTabHasAWholeColouredPictureThatKeepsClearOfItsEdges) {
    std::vector<std::string> names;
    for (const UnlockableContentInfo& category : assets->unlockableContentInfoArray) {
        names.push_back(category.tabIcon);
        for (const UnlockableContent& item : category.unlockableContentArray)
            names.push_back(item.icon);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::shared_ptr<const Engine::Sprite> sprite = atlas.Get(name);
        // Stops here on a missing picture, since the lines below read through the pointer.
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->size(), Engine::Vector2(kItemIconSize, kItemIconSize));
        const Painted painted = Measure(*sprite);
        // The two limits rule out a nearly empty square and one filled from edge to edge.
        EXPECT_GT(painted.opaqueShare, 0.15f);
        EXPECT_LT(painted.opaqueShare, 0.9f);
        // Cut at the edge, the outline would show a straight side.
        EXPECT_LT(painted.edgeAlpha, 0.5f);
        // An outline and at least one colour of the item.
        EXPECT_GE(painted.colours, 2u);
    }
}

// Paints are compared although they have neither accessory nor trail, since their looks must still
// differ; only the "nothing" items of the other categories are passed over.
TEST_F(ItemIconsTest, ItemsOfDifferentLooksNeverShareAPicture) {
    // Keyed by the whole picture, with the id of the item that first had it.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const UnlockableContentInfo& category : assets->unlockableContentInfoArray)
        for (const UnlockableContent& item : category.unlockableContentArray) {
            const ItemLook* look = FindItemLook(item.contentToLoad);
            ASSERT_TRUE(look) << item.contentToLoad;
            // Wearing nothing looks alike in every category.
            if (look->accessory == AccessoryModel::None && look->trail == TrailEffect::None &&
                look->wornAs != UnlockableContentInstantiationType::ON_CHARACTER)
                continue;
            // An equal picture is not added again; the iterator then points at the earlier item,
            // which the failure message names.
            const auto [it, added] = seen.emplace(Measure(*atlas.Get(item.icon)).pixels, item.id);
            EXPECT_TRUE(added) << item.id << " looks like " << it->second;
        }
}

// The fixture's atlas was filled before the icon name was changed, so it still holds the first
// item's own picture. If the second item painted over the shared name, the two pictures would
// differ.
TEST_F(ItemIconsTest, AnIdentifierSharedByTwoItemsIsDrawnOnceFromTheFirst) {
    UnlockableContentInfo& paints = assets->unlockableContentInfoArray[0];
    // Must come before the new atlas is filled, which reads the names from the catalogue.
    paints.unlockableContentArray[1].icon = paints.unlockableContentArray[0].icon;
    Engine::SpriteAtlas shared("shared", 1024, 1024);
    AddItemIcons(shared, *assets);
    EXPECT_EQ(Measure(*shared.Get(paints.unlockableContentArray[0].icon)).pixels,
              Measure(*atlas.Get(paints.unlockableContentArray[0].icon)).pixels);
}

} // namespace
} // namespace Kestro::Content::Art
