/*
 * Prepares what a camera pass needs from drawables: the view with its culling planes, and the
 * sorting of submitted items into opaque and blended lists. A drawable registers with the renderer
 * while enabled, tests its bounds against the CameraView in Collect, and passes items built by
 * Item or StreamedItem to DrawCollector::Add.
 */
#include "platform/render/Drawable.h"

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Engine {

CameraView CameraView::From(const Matrix4& view, const Matrix4& projection) {
    CameraView v;
    v.view = view;
    v.projection = projection;
    v.viewProjection = projection * view;
    const Matrix4 camToWorld = glm::inverse(view);
    v.position = Vector3(camToWorld[3]);
    v.right = glm::normalize(Vector3(camToWorld[0]));
    v.up = glm::normalize(Vector3(camToWorld[1]));
    // The camera looks down its own negative z axis, hence the sign.
    v.forward = -glm::normalize(Vector3(camToWorld[2]));
    // Gribb-Hartmann: planes straight from the rows of the view-projection matrix.
    const Matrix4 m = glm::transpose(v.viewProjection);
    const Vector4 rows[4] = {m[0], m[1], m[2], m[3]};
    for (int i = 0; i < 3; ++i) {
        // A point is inside when -w <= x <= w, and likewise for y and z; each inequality gives one
        // plane.
        v.frustumPlanes[i * 2] = rows[3] + rows[i];
        v.frustumPlanes[i * 2 + 1] = rows[3] - rows[i];
    }
    for (Vector4& p : v.frustumPlanes) {
        // Unit normals make the plane values world distances, which SeesSphere compares with a
        // radius.
        const float length = glm::length(Vector3(p));
        if (length > 0) p /= length;
    }
    return v;
}

bool CameraView::SeesSphere(const Vector3& center, float radius) const {
    for (const Vector4& p : frustumPlanes)
        if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    return true;
}

bool CameraView::SeesBounds(const Bounds& b) const {
    for (const Vector4& p : frustumPlanes) {
        const Vector3 n(p);
        // The box's half size along the normal: extents (1, 2, 3) against a normal of (0, 1, 0)
        // reach 2.
        const float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w < -reach) return false;
    }
    return true;
}

void DrawCollector::Add(DrawItem item, const Vector3& sortPoint) {
    if (!item.mesh || !item.material) return;
    item.viewDepth = m_view.DepthOf(sortPoint);
    // Counts both lists, so numbers follow submission across them: after 3 opaque and 2 blended
    // items the next gets 5.
    item.order = static_cast<std::uint32_t>(m_pass.opaque.size() + m_pass.transparent.size());
    const bool blended = item.material->transparent || item.material->color.a < 1;
    (blended ? m_pass.transparent : m_pass.opaque).push_back(std::move(item));
}

DrawItem Drawable::Item(std::shared_ptr<const Mesh> mesh, const Material* material) const {
    DrawItem item;
    item.mesh = std::move(mesh);
    // Held as a bare pointer, unlike the shared mesh, so its owner must keep the material alive
    // until the item is drawn.
    item.material = material;
    item.sortingOrder = sortingOrder;
    item.source = &gameObject();
    return item;
}

DrawItem Drawable::StreamedItem(std::shared_ptr<const Mesh> mesh, const Material* material) const {
    DrawItem item = Item(std::move(mesh), material);
    item.streamed = true;
    return item;
}

void Drawable::OnEnable() {
    world().Service<Renderer>().AddDrawable(*this);
}
void Drawable::OnDisable() {
    world().Service<Renderer>().RemoveDrawable(*this);
}

} // namespace Engine
