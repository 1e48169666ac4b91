#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine {

Material& MeshRenderer::UniqueMaterial() {
    if (!m_ownsMaterial) {
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        m_ownsMaterial = true;
    }
    return *material;
}

Bounds MeshRenderer::worldBounds() const {
    const Matrix4& m = transform().localToWorldMatrix();
    if (!mesh) return {Vector3(m[3]), Vector3(0)};
    const Bounds& local = mesh->bounds();
    // The extents of a box under a linear map: the absolute matrix applied to them.
    const glm::mat3 linear(m);
    const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
    return {Vector3(m * Vector4(local.center, 1)), absolute * local.extents};
}

void MeshRenderer::Prepare(RenderBackend& backend) {
    if (mesh && !mesh->indices.empty()) backend.Prepare(mesh);
}

void MeshRenderer::Collect(const CameraView& view, DrawCollector& out) {
    if (!mesh || !material || mesh->indices.empty()) return;
    const Bounds bounds = worldBounds();
    // A mesh never finished has no bounds yet: draw it rather than cull it by a wrong box.
    const bool hasBounds = mesh->bounds().extents != Vector3(0) || mesh->positions.size() <= 1;
    if (hasBounds && !view.SeesBounds(bounds)) return;
    DrawItem item = Item(mesh, material.get());
    item.model = transform().localToWorldMatrix();
    out.Add(std::move(item), bounds.center);
}

} // namespace Engine
