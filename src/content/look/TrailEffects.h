#pragma once

#include "content/look/ItemLooks.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Kestro::Content {

// A trail's particles on the Effects layer. They stream out of the object's origin towards its back
// (-z) and live in the world, so a moving car leaves them behind it; it plays from its creation.
// Wearing nothing builds an object without particles.
Engine::GameObject& BuildTrailEffect(TrailEffect effect, const Engine::Color& color);

} // namespace Kestro::Content
