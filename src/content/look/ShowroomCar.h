#pragma once

#include "platform/core/Math.h"

#include <optional>

namespace Engine {
class GameObject;
}

namespace Kestro::Content {

// The car's body, trim and wheels without physics, for showing rather than driving. With a paint it
// keeps that colour; without one it wears the player's paint and follows every paint worn.
Engine::GameObject& BuildShowroomCar(std::optional<Engine::Color> paint = std::nullopt);

} // namespace Kestro::Content
