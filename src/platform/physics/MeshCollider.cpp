/*
 * Turns a mesh into a static Bullet triangle shape, with the world scale multiplied into the
 * vertices. The triangles are copied, so the shape does not depend on the mesh once built. Without
 * a mesh, or without a usable triangle, there is no shape and the collider stays unbound.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

namespace {
// A triangle mesh shape that owns the triangles it refers to.
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised before the member, so it takes the raw pointer before ownership
    // moves.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : btBvhTriangleMeshShape(triangles.get(), true), m_triangles(std::move(triangles)) {}

private:
    std::unique_ptr<btTriangleMesh> m_triangles;
};
} // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::shared_ptr<const Mesh> mesh) {
    m_mesh = std::move(mesh);
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    if (!m_mesh) return nullptr;
    const auto& positions = m_mesh->positions;
    const auto& indices = m_mesh->indices;
    auto triangles = std::make_unique<btTriangleMesh>();
    std::size_t skipped = 0;
    // An incomplete last triangle is ignored: with 7 indices, two triangles are read.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size()) {
            // Counted rather than logged here, so a broken mesh gives one warning, not one per
            // triangle.
            ++skipped;
            continue;
        }
        triangles->addTriangle(ToBullet(positions[indices[i]] * scale),
                               ToBullet(positions[indices[i + 1]] * scale),
                               ToBullet(positions[indices[i + 2]] * scale));
    }
    if (skipped > 0)
        Log::Warning("mesh '", m_mesh->name(), "': ", skipped, " triangles point past its vertices");
    if (triangles->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedTriangleMeshShape>(std::move(triangles));
}

} // namespace Engine
