/*
 * Rebuilds one quad mesh from the live particles each time a camera collects, because the quads
 * face that camera. The mesh goes out as a streamed item with either the caller's material or the
 * built-in one. Prepare reserves the storage ahead of the first draw, and Collect asks again in
 * case the limit or the system has changed since.
 */
#include "platform/render/ParticleRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/DynamicGeometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace Engine {

ParticleRenderer::ParticleRenderer()
    : m_quads(std::make_shared<Mesh>("Particles")),
      m_defaultMaterial(std::make_shared<Material>("Particle")) {
    m_defaultMaterial->transparent = true;
}

ParticleRenderer::~ParticleRenderer() = default;

// Room for every particle the system may hold, so that drawing them adds none.
void ParticleRenderer::MakeRoomFor(const ParticleSystem& system) {
    // A negative limit counts as zero; cast directly it would become a huge size.
    const auto most = static_cast<std::size_t>(std::max(0, system.main.maxParticles));
    DynamicGeometry::Reserve(*m_quads, most * 4, most * 6);
}

void ParticleRenderer::Prepare(RenderBackend&) {
    if (const ParticleSystem* system = GetComponent<ParticleSystem>()) MakeRoomFor(*system);
}

void ParticleRenderer::Collect(const CameraView& view, DrawCollector& out) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    const bool local = system->main.simulationSpace == SimulationSpace::Local;
    const Matrix4& toWorld = transform().localToWorldMatrix();
    DynamicGeometry::Clear(*m_quads);
    MakeRoomFor(*system);
    Vector3 sum(0);
    for (const Particle& p : system->particles()) {
        // Particles simulated in world space are already placed; only local ones go through the
        // object's matrix.
        const Vector3 at = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        const float half = p.size * 0.5f;
        // A corner lies about 1.41 half sizes from the centre, so a radius of 1.5 encloses the
        // whole quad and none is dropped while a corner still shows.
        if (half <= 0 || !view.SeesSphere(at, half * 1.5f)) continue;
        DynamicGeometry::AppendQuad(*m_quads, at, view.right * half, view.up * half, Vector4(0, 0, 1, 1),
                                    p.color, -view.forward);
        sum += at;
    }
    if (m_quads->indices.empty()) return;
    m_quads->MarkChanged();
    // The texture field affects only the built-in material; a material set by the caller is used
    // as it is.
    if (!material)
        m_defaultMaterial->texture = texture ? texture : world().Service<Renderer>().softDiscTexture();
    // The whole cloud sorts as one item at the mean position of the particles kept. Four vertices
    // make a quad, and the early return above rules out a division by zero.
    out.Add(StreamedItem(m_quads, material ? material.get() : m_defaultMaterial.get()),
            sum / static_cast<float>(m_quads->positions.size() / 4));
}

} // namespace Engine
