#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A capsule of total `height` (caps included) along a local axis: 0 = x, 1 = y, 2 = z.
class CapsuleCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float radius);
    float height() const { return m_height; }
    void setHeight(float height);
    int direction() const { return m_direction; }
    void setDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.f;
    int m_direction = 1;
};

} // namespace Engine
