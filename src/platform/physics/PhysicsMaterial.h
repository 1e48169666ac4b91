#pragma once

namespace Engine {

// Surface response of a collider. Bullet multiplies the friction of the two surfaces in contact.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.f;
};

} // namespace Engine
