/*
 * Builds a Bullet sphere from a local radius and the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

void SphereCollider::setRadius(float radius) {
    m_radius = std::abs(radius);
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    const Vector3 magnitude = glm::abs(scale);
    const float largest = std::max({magnitude.x, magnitude.y, magnitude.z});
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from giving a zero
    // radius.
    return std::make_unique<btSphereShape>(std::max(m_radius * largest, 1e-4f));
}

} // namespace Engine
