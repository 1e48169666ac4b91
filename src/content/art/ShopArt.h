#pragma once

#include <string_view>

namespace Engine {
class SpriteAtlas;
}

namespace Kestro::Content::ShopArt {

// The shop's own pictures, in their colours with a dark contour: the covers of items won another way
// (a reward video, a tournament trophy, a mission flag) and the mystery box of the random unlock.
inline constexpr std::string_view kVideo = "shop_video";
inline constexpr std::string_view kTrophy = "shop_trophy";
inline constexpr std::string_view kMission = "shop_mission";
inline constexpr std::string_view kMysteryBox = "shop_mystery_box";

// Adds the pictures the atlas does not hold yet.
void AddTo(Engine::SpriteAtlas& atlas);

} // namespace Kestro::Content::ShopArt
