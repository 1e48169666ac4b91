#pragma once

#include "platform/render/RenderBackend.h"

namespace Kestro::Content::Art {

// The game's icon, as a desktop menu or a phone's home screen shows it: the red car on the ice under
// a gold star, on a rounded square of the sky's blue. `side` pixels square, transparent outside.
Engine::RgbaImage DrawGameIcon(int side);

} // namespace Kestro::Content::Art
