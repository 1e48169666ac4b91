#pragma once

#include "content/art/LayeredArt.h"

namespace Engine {
class SpriteAtlas;
}

namespace Kestro {
class GameAssets;
struct UnlockableContent;
struct UnlockableContentInfo;
} // namespace Kestro

namespace Kestro::Content::Art {

constexpr int kItemIconSize = 96;

// The picture of an item: the car in its paint, the accessory, or the trail's particles, in its colour.
Drawing ItemIcon(const UnlockableContent& item);
// The picture of a category's shop tab, by how its items are worn.
Drawing TabIcon(const UnlockableContentInfo& category);

// Draws every item's icon and every category's tab icon into the atlas under their identifiers; an
// identifier already drawn (shared by two items) is kept as it is.
void AddItemIcons(Engine::SpriteAtlas& atlas, const GameAssets& assets);

} // namespace Kestro::Content::Art
