#pragma once

#include "platform/core/Math.h"

namespace Engine {

// One live particle, as the renderer draws it. Position and velocity are in world space or in the
// system's local space, as its simulation space says.
struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float startSize = 1;
    float size = 1;
    Color startColor = Color::White();
    Color color = Color::White();
    float age = 0;
    float lifetime = 1;
};

} // namespace Engine
