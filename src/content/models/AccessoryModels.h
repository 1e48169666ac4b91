#pragma once

#include "content/look/ItemLooks.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Kestro::Content::Models {

// The model of an accessory in the car's own frame (body centre at the origin, +z forward), so that
// a copy placed at the car's origin sits where it belongs: on the roof, at the back or on the wheels.
// `color` is the item's; null for wearing nothing.
std::shared_ptr<Engine::Mesh> Accessory(AccessoryModel model, const Engine::Color& color);

} // namespace Kestro::Content::Models
