#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

void BoxCollider::setSize(const Vector3& size) {
    m_size = glm::abs(size);
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    const Vector3 half = glm::max(m_size * glm::abs(scale) * 0.5f, Vector3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    if (smallest < 2 * shape->getMargin()) shape->setMargin(smallest * 0.5f);
    return shape;
}

} // namespace Engine
