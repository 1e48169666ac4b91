/*
 * Draws a flat, ground-level quad with a soft disc texture under an object. Each Collect finds the
 * ground, derives size and opacity from the height above it, and rebuilds the single quad in world
 * space before handing it to the collector.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/DynamicGeometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

namespace {
constexpr float kLift = 0.02f; // above the ground, against depth fighting
}

BlobShadow::BlobShadow()
    : m_quad(std::make_shared<Mesh>("BlobShadow")), m_material(std::make_shared<Material>("Shadow")) {
    // Sends the quad to the blended list even when the material's own colour is opaque.
    m_material->transparent = true;
}

BlobShadow::~BlobShadow() = default;

std::optional<float> BlobShadow::GroundBelow() const {
    const Vector3 from = transform().position() + offset;
    std::optional<float> ground = groundProbe ? groundProbe(from) : std::nullopt;
    const float y = ground.value_or(groundHeight);
    if (from.y < y) return std::nullopt;
    return y;
}

void BlobShadow::Collect(const CameraView& view, DrawCollector& out) {
    const std::optional<float> ground = GroundBelow();
    if (!ground) return;
    const Vector3 from = transform().position() + offset;
    const float height = from.y - *ground;
    // Also keeps the division below from meeting a zero maxHeight.
    if (maxHeight <= 0 || height > maxHeight) return;
    const float rise = height / maxHeight;
    // With the defaults and a height of 2, rise is 0.5, so the radius grows from 0.6 to 0.75 and
    // the opacity halves to 0.225.
    const float size = radius * (1 + rise * 0.5f);
    Vector3 center(from.x, *ground + kLift, from.z);
    Vector3 along(size, 0, 0), across(0, 0, size);
    const Vector3 flat(stretch.x, 0, stretch.z);
    const float reach = glm::length(flat);
    if (reach > 1e-4f) {
        const Vector3 direction = flat / reach;
        // Half the stretch goes into the half length and half into the centre, so the near end
        // stays put: size 0.75 and stretch 4 cover -0.75 to 4.75 along the direction.
        along = direction * (size + reach * 0.5f);
        across = Vector3(-direction.z, 0, direction.x) * size;
        center += flat * 0.5f;
    }
    if (!view.SeesSphere(center, size + reach * 0.5f)) return;

    DynamicGeometry::Clear(*m_quad);
    DynamicGeometry::AppendQuad(*m_quad, center, along, across, Vector4(0, 0, 1, 1),
                                color.WithAlpha(opacity * (1 - rise)), Vector3(0, 1, 0));
    m_quad->MarkChanged();
    m_material->texture = world().Service<Renderer>().softDiscTexture();
    DrawItem item = StreamedItem(m_quad, m_material.get());
    item.sortingOrder -= 1000; // under every other blended thing
    out.Add(std::move(item), center);
}

} // namespace Engine
