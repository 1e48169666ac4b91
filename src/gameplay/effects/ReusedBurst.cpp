#include "gameplay/effects/ReusedBurst.h"

#include "platform/core/GameObject.h"

namespace Kestro::Helpers {

void ReusedBurst::Prepare(const Engine::Prefab& prefab, Engine::Transform* parent) {
    if (m_burst || !prefab) return;
    Engine::GameObject& burst = Engine::Instantiate(prefab, parent);
    // Off before its first frame, so it does not play where it was made.
    burst.SetActive(false);
    m_burst = &burst;
}

Engine::GameObject* ReusedBurst::Play() {
    Engine::GameObject* burst = m_burst.get();
    if (!burst) return nullptr;
    // Switching off clears what is left of the last play; switching on plays it again.
    burst->SetActive(false);
    burst->SetActive(true);
    return burst;
}

} // namespace Kestro::Helpers
