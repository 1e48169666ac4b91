#pragma once

#include "platform/ui/SpriteAtlas.h"

#include <memory>
#include <string>

namespace Engine {

// Generated white sprites with smooth edges; images tint them with their colour.
namespace SpriteShapes {

enum class Icon { Play, Cross, Check, Plus, Star, ArrowRight, Pause };

// A rounded rectangle whose corners are its nine-slice borders, so it stretches to any panel.
std::shared_ptr<const Sprite> AddRoundedRect(SpriteAtlas& atlas, const std::string& name, int width,
                                             int height, float radius);
std::shared_ptr<const Sprite> AddCircle(SpriteAtlas& atlas, const std::string& name, int diameter);
std::shared_ptr<const Sprite> AddRing(SpriteAtlas& atlas, const std::string& name, int diameter,
                                      float thickness);
std::shared_ptr<const Sprite> AddIcon(SpriteAtlas& atlas, const std::string& name, int size, Icon icon);
// A fully opaque square, for plain rectangles drawn from the atlas texture.
std::shared_ptr<const Sprite> AddSolid(SpriteAtlas& atlas, const std::string& name, int size = 4);

// A square atlas of `side` pixels with the shapes every screen uses: "white", "panel", "panel_small",
// "circle", "ring", "icon_play", "icon_cross", "icon_plus", "icon_star", "icon_arrow", "icon_pause".
// The rest of the room is the game's.
std::shared_ptr<SpriteAtlas> MakeStandardAtlas(int side = 512);

} // namespace SpriteShapes

} // namespace Engine
