/*
 * Applies one ragdoll flag to lists of colliders and bodies, and to an animator passed in by the
 * caller.
 */
#include "gameplay/vehicle/Ragdoll.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace Kestro {

void Ragdoll::OnCreate() {
    // m_enabled starts true, so this call gets past the early return. When enabled by default, the
    // parts keep the state they were set up with.
    if (!m_enabledByDefault) SetRagdollState(false);
}

void Ragdoll::SetRagdollState(bool enableRagdoll) {
    if (enableRagdoll == m_enabled) return;
    m_enabled = enableRagdoll;
    for (const Engine::Ref<Engine::Collider>& collider : m_ragdollCols)
        if (collider) collider->setEnabled(!enableRagdoll);
    for (const Engine::Ref<Engine::RigidBody>& body : m_ragdollRbs)
        if (body) body->setIsKinematic(enableRagdoll);
}

void Ragdoll::RagdollAnimatorSwitch(Engine::Animator* animator, bool enableRagdoll) {
    // Set outside the early return in SetRagdollState, so the animator follows the flag even when
    // the ragdoll state is unchanged.
    if (animator) animator->setEnabled(!enableRagdoll);
    SetRagdollState(enableRagdoll);
}

} // namespace Kestro
