#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Material;
class Texture;

// The "Sky" shader: a gradient from the bottom through the horizon to the top of the view, with an
// optional flat picture (clouds) laid over the screen. Its parameters:
//   "_TopColor", "_HorizonColor", "_BottomColor" (colours), "_Exponent" (float, sharpness of the blend),
//   "_Tiling" (xy: how many pictures across and up the screen), "_Offset" and "_PreOffset" (xy, added
//   to the picture's coordinates: the camera's turning and a scroll), the material colour tints it.
namespace SkyMaterial {

std::shared_ptr<Material> Create(const Color& top, const Color& horizon, const Color& bottom,
                                 std::shared_ptr<Texture> clouds = nullptr);

// Soft white clouds on transparent, tiling in both directions; the same seed gives the same clouds.
std::shared_ptr<Texture> CloudTexture(int width, int height, std::uint32_t seed, float coverage = 0.5f);

} // namespace SkyMaterial

} // namespace Engine
