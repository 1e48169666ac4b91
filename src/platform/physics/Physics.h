#pragma once

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace Engine {

// The current world's physics, as game code reads it.
class Physics {
public:
    static Vector3 gravity();
    static void setGravity(const Vector3& gravity);

    // The nearest hit along a ray within `maxDistance`; `direction` need not be normalised.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask layerMask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask layerMask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // Colliders overlapping a sphere or a box, each once.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& center, float radius, LayerMask layerMask = LayerMask::Everything(),
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::vector<Collider*>
    OverlapBox(const Vector3& center, const Vector3& halfExtents,
               const Quaternion& rotation = Quaternion(1, 0, 0, 0),
               LayerMask layerMask = LayerMask::Everything(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
};

} // namespace Engine
