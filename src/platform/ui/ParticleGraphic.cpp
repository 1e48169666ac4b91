/*
 * Turns the live particles into canvas quads, one square per visible particle, tinted by the
 * graphic's colour multiplied with the particle's own.
 */
#include "platform/ui/ParticleGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void ParticleGraphic::OnCreate() {
    Graphic::OnCreate();
    setRaycastTarget(false);
}

void ParticleGraphic::PopulateQuads(std::vector<UIQuad>& out, float alpha) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system) return;
    const bool local = system->main.simulationSpace == SimulationSpace::Local;
    const Vector2 uvMin = m_sprite ? m_sprite->uvMin() : Vector2(0);
    const Vector2 uvMax = m_sprite ? m_sprite->uvMax() : Vector2(1);
    const Color tint = TintedColor(alpha);
    for (const Particle& particle : system->particles()) {
        // Quads are built in the rectangle's local space, so world positions are converted first.
        // The size is not converted: it counts in local units in both modes.
        const Vector3 at = local ? particle.position : transform().InverseTransformPoint(particle.position);
        const Vector2 half(particle.size * 0.5f);
        const Color color{tint.r * particle.color.r, tint.g * particle.color.g, tint.b * particle.color.b,
                          tint.a * particle.color.a};
        // Fully transparent or zero-sized particles would add quads that show nothing.
        if (color.a <= 0 || half.x <= 0) continue;
        AddRect(out, Vector2(at) - half, Vector2(at) + half, uvMin, uvMax, color);
    }
}

} // namespace Engine
