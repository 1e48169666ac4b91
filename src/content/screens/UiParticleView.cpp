/*
 * Copies the live particles' position, colour and size onto the pool's images in order at each
 * late update, then disables the images left over; disabling the view hides them all.
 */
#include "content/screens/UiParticleView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kestro::Content {

void UiParticleView::OnLateUpdate() {
    std::size_t shown = 0;
    if (m_particles)
        for (const Engine::Particle& particle : m_particles->particles()) {
            if (shown == m_images.size()) break;
            Engine::Image* image = m_images[shown++].get();
            // An empty slot still uses up its particle, because shown has already advanced.
            if (!image) continue;
            image->setEnabled(true);
            image->setColor(particle.color);
            Engine::RectTransform& rect = image->rectTransform();
            rect.setAnchoredPosition({particle.position.x, particle.position.y});
            rect.setSizeDelta({particle.size, particle.size});
        }
    // Without a particle system shown is still 0, so the whole pool is hidden.
    HideFrom(shown);
}

void UiParticleView::OnDisable() {
    HideFrom(0);
}

void UiParticleView::HideFrom(std::size_t first) {
    for (std::size_t i = first; i < m_images.size(); ++i)
        if (Engine::Image* image = m_images[i].get(); image && image->enabled()) image->setEnabled(false);
}

} // namespace Kestro::Content
