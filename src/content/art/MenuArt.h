#pragma once

#include <array>
#include <string_view>

namespace Engine {
class SpriteAtlas;
}

namespace Kestro::Content {

// The main menu's own pictures, drawn white so images tint them: a bag for the shop, a head and
// shoulders for the player, and one small picture per world of the progression strip.
namespace MenuArt {

inline constexpr std::string_view kShopIcon = "icon_shop";
inline constexpr std::string_view kPlayerIcon = "icon_player";
inline constexpr std::array<std::string_view, 4> kWorldPictures = {"world_igloo", "world_snowman",
                                                                   "world_pine", "world_peaks"};

// Adds the pictures the atlas does not hold yet, so building the menu twice draws them once.
void AddTo(Engine::SpriteAtlas& atlas);

} // namespace MenuArt
} // namespace Kestro::Content
