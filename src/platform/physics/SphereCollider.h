#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A sphere around `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    bool TurnsWithItsObject() const override { return center() != Vector3(0); }

private:
    float m_radius = 0.5f;
};

} // namespace Engine
