#pragma once

#include "platform/core/Math.h"

namespace Engine {

class Collider;
class RigidBody;

// Whether a query sees trigger volumes; by default it does not.
enum class QueryTriggerInteraction { Ignore, Collide };

// What a ray met.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    RigidBody* rigidbody() const;
};

} // namespace Engine
