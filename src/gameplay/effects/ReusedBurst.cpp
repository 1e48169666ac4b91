#include "gameplay/effects/ReusedBurst.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace Kestro::Helpers {

void ReusedBurst::Prepare(const Engine::Prefab& prefab, Engine::Transform* parent) {
    if (m_burst || !prefab) return;
    Engine::GameObject& burst = Engine::Instantiate(prefab, parent);
    // Kept on, so that it is ready to draw from the start, but silent until played.
    burst.ForEachComponentInChildren<Engine::ParticleSystem>(true, [](Engine::ParticleSystem& system) {
        system.main.playOnAwake = false;
        system.Stop(false, Engine::ParticleStopBehavior::StopEmittingAndClear);
    });
    m_burst = &burst;
}

Engine::GameObject* ReusedBurst::Play() {
    Engine::GameObject* burst = m_burst.get();
    if (!burst) return nullptr;
    burst->ForEachComponentInChildren<Engine::ParticleSystem>(
        true, [](Engine::ParticleSystem& system) { system.Restart(false); });
    return burst;
}

} // namespace Kestro::Helpers
