#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A box of `size` (full lengths, local space) around `center`.
class BoxCollider : public Collider {
public:
    const Vector3& size() const { return m_size; }
    void setSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    Vector3 m_size{1, 1, 1};
};

} // namespace Engine
