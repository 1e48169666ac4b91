#pragma once

#include "platform/physics/Collider.h"

#include <memory>

namespace Engine {

// A triangle mesh, for static ground. Under a dynamic body it takes part in no contact (Bullet
// cannot move a concave mesh), but it still works as a trigger or for queries.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<const Mesh> mesh);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    std::shared_ptr<const Mesh> m_mesh;
};

} // namespace Engine
