#pragma once

#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kestro::Helpers {

// A burst of particles made once, ahead of its first use, and played again from its start at each use,
// so that playing it during a level makes no object. It goes with the parent it was made under.
class ReusedBurst {
public:
    // Makes the burst under `parent`, silent until played; a second call keeps the first burst while it
    // lives.
    void Prepare(const Engine::Prefab& prefab, Engine::Transform* parent);
    // Plays the burst from its start; null when it was never prepared or is gone.
    Engine::GameObject* Play();

private:
    Engine::Ref<Engine::GameObject> m_burst;
};

} // namespace Kestro::Helpers
