#pragma once

#include "platform/render/RenderBackend.h"

#include <string>

namespace Kestro::Content::Art {

// The game's icon, as a desktop menu or a phone's home screen shows it: the red car on the ice under
// a gold star, on a rounded square of the sky's blue. `side` pixels square, transparent outside.
Engine::RgbaImage DrawGameIcon(int side);

// The same picture as an SVG document, for menus that scale their icons.
std::string GameIconSvg();

} // namespace Kestro::Content::Art
