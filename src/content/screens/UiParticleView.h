#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class Image;
class ParticleSystem;
} // namespace Engine

namespace Kestro::Content {

// Shows the live particles of a ParticleSystem over a screen, one image of its pool per particle: the
// system simulates in its object's local space, whose units are the screen's reference units, and a
// particle's size is the image's side. Particles beyond the pool are not drawn.
class UiParticleView : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::ParticleSystem> m_particles;
    std::vector<Engine::Ref<Engine::Image>> m_images;

    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void HideFrom(std::size_t first);
};

} // namespace Kestro::Content
