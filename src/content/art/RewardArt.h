#pragma once

namespace Engine {
class SpriteAtlas;
}

namespace Kestro::Content {

// The reward pictures every screen shares: "icon_key", "icon_lock", "icon_home", "icon_check",
// "icon_coin", "chest_closed", "chest_open", "chest_coins", "chest_item". They are drawn in their own
// bright colours with a dark contour, so they read over the pale ice: show them untinted (white) and dim
// them with a grey or transparent tint. The four chests share one body, so a chest that opens can swap
// its sprite without moving.
void AddRewardArt(Engine::SpriteAtlas& atlas);

} // namespace Kestro::Content
