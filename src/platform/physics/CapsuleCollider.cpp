/*
 * Builds a Bullet capsule from a radius, a total height and an axis, applying the world scale to
 * the dimensions themselves. Setters keep sizes non-negative and mark the shape for rebuilding.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

void CapsuleCollider::setRadius(float radius) {
    m_radius = std::abs(radius);
    MarkShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = std::abs(height);
    MarkShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // An axis outside 0 to 2 falls back to y, which keeps the indexing in CreateShape within
    // range.
    m_direction = axis >= 0 && axis <= 2 ? axis : 1;
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const Vector3 magnitude = glm::abs(scale);
    const float along = magnitude[m_direction];
    const float across = std::max(magnitude[(m_direction + 1) % 3], magnitude[(m_direction + 2) % 3]);
    const float radius = std::max(m_radius * across, 1e-4f);
    // The height includes both caps; a capsule shorter than its width is a sphere.
    const float cylinder = std::max(m_height * along - 2 * radius, 0.f);
    switch (m_direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

} // namespace Engine
