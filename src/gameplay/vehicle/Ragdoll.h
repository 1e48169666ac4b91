#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class Animator;
class Collider;
class RigidBody;
} // namespace Engine

namespace Kestro {

// Switches a set of bodies and colliders between driven (kinematic bodies, colliders on) and
// ragdoll (bodies free, the driving colliders off).
class Ragdoll : public Engine::Component {
public:
    bool m_enabledByDefault = true;
    std::vector<Engine::Ref<Engine::RigidBody>> m_ragdollRbs;
    std::vector<Engine::Ref<Engine::Collider>> m_ragdollCols;

    bool ragdollEnabled() const { return m_enabled; }

    void SetRagdollState(bool enableRagdoll);
    void RagdollAnimatorSwitch(Engine::Animator* animator, bool enableRagdoll);

    void OnCreate() override;

private:
    bool m_enabled = true;
};

} // namespace Kestro
