#pragma once

#include <string_view>

namespace Engine {
class SpriteAtlas;
}

namespace Kestro::Content {

// The bonus cards' own pictures: a snowflake for the face-down backs (white, so images tint it), and a
// gold coin painted in its colours for the coin faces.
namespace BonusCardArt {

inline constexpr std::string_view kEmblem = "card_emblem";
inline constexpr std::string_view kCoin = "card_coin";

// Adds the pictures the atlas does not hold yet, so building the screen twice draws them once.
void AddTo(Engine::SpriteAtlas& atlas);

} // namespace BonusCardArt
} // namespace Kestro::Content
