/*
 * Rebuilds the sprite's own quad each time a view collects it, and hands it over with a material.
 * The quad's sides are the object's or the view's axes scaled to the full width and height; a
 * sprite out of view returns before its geometry is touched.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DynamicGeometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine {

SpriteRenderer::SpriteRenderer()
    : m_quad(std::make_shared<Mesh>("SpriteQuad")), m_defaultMaterial(std::make_shared<Material>("Sprite")) {
    m_defaultMaterial->transparent = true;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Collect(const CameraView& view, DrawCollector& out) {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 center0 = t.position();
    Vector3 right = billboard ? view.right : t.right();
    Vector3 up = billboard ? view.up : t.up();
    right *= size.x * scale.x;
    up *= size.y * scale.y;
    // A pivot of (0, 0) puts the object's position at the quad's lower left corner: the centre
    // moves half a side along both axes.
    const Vector3 center = center0 + right * (0.5f - pivot.x) + up * (0.5f - pivot.y);
    const float radius = glm::length(right) * 0.5f + glm::length(up) * 0.5f;
    if (radius <= 0 || !view.SeesSphere(center, radius)) return;

    Vector4 uv = uvRect;
    if (flipX) uv = {uv.x + uv.z, uv.y, -uv.z, uv.w};
    DynamicGeometry::Clear(*m_quad);
    DynamicGeometry::AppendQuad(*m_quad, center, right * 0.5f, up * 0.5f, uv, color,
                                glm::normalize(glm::cross(right, up)));
    m_quad->MarkChanged();

    Material* shown = material ? material.get() : m_defaultMaterial.get();
    // `texture` counts only while `material` is null; the built-in material is made per sprite, so
    // this changes no other sprite's.
    if (!material) m_defaultMaterial->texture = texture;
    out.Add(StreamedItem(m_quad, shown), center);
}

} // namespace Engine
