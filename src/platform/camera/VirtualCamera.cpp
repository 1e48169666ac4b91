/*
 * Moves a virtual camera after its targets and reports the resulting view. UpdateCamera does the
 * moving once per step: it places the camera, aims it from the new place, writes the transform and
 * advances the noise. State only reads, adding the shake to a copy, so it can be called repeatedly
 * in a frame and the shake never feeds back into the following. Sequence numbers from the world's
 * camera system settle ties of priority.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCameraSystem.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

namespace Engine {

// With a damping of 1 s, a step of 0.5 s closes 90% of the gap and a second one 90% of the rest,
// leaving the same 1% as a single step of 1 s. No damping closes it all; no elapsed time closes
// none.
float DampingFraction(float dampingSeconds, float deltaTime) {
    if (!(dampingSeconds > 0)) return 1;
    if (!(deltaTime > 0)) return 0;
    constexpr float kLn100 = 4.6051702f; // 1% of the gap is left after `dampingSeconds`
    return 1 - std::exp(-kLn100 * deltaTime / dampingSeconds);
}

void VirtualCamera::setPriority(int priority) {
    // Lowering the priority keeps the old number, so the camera ranks among its new equals by when
    // it last became newest.
    if (priority >= m_priority) m_sequence = VirtualCameraSystem::Of(world()).NextSequence();
    m_priority = priority;
}

void VirtualCamera::Raise() {
    m_sequence = VirtualCameraSystem::Of(world()).NextSequence();
}

void VirtualCamera::OnEnable() {
    VirtualCameraSystem& system = VirtualCameraSystem::Of(world());
    m_sequence = system.NextSequence();
    // A camera enabled again starts at its targets and does not glide in from where it was left.
    m_snapNext = true;
    system.Register(*this);
}

void VirtualCamera::OnDisable() {
    VirtualCameraSystem::Of(world()).Unregister(*this);
}

Vector3 VirtualCamera::FollowedPosition(const Transform& target, const Vector3& current,
                                        float deltaTime) const {
    const Quaternion space = followSpace == FollowSpace::Target ? target.rotation() : Quaternion(1, 0, 0, 0);
    const Vector3 desired = target.position() + space * followOffset;
    if (m_snapNext) return desired;
    // The gap is turned into the follow space so that each damping axis acts along the target's
    // own axes, then turned back to be added.
    Vector3 gap = glm::inverse(space) * (desired - current);
    gap *= Vector3(DampingFraction(damping.x, deltaTime), DampingFraction(damping.y, deltaTime),
                   DampingFraction(damping.z, deltaTime));
    return current + space * gap;
}

Quaternion VirtualCamera::AimedRotation(const Transform& target, const Vector3& position,
                                        const Quaternion& current, float deltaTime) const {
    const Vector3 toTarget = target.position() - position;
    if (glm::length2(toTarget) < 1e-10f) return current; // standing on the target: no direction to aim
    const Quaternion desired = LookRotation(toTarget);
    if (m_snapNext) return desired;
    return glm::normalize(glm::slerp(current, desired, DampingFraction(aimDamping, deltaTime)));
}

void VirtualCamera::UpdateCamera(float deltaTime) {
    Transform& own = transform();
    Vector3 position = own.position();
    Quaternion rotation = own.rotation();
    if (Transform* target = follow.get()) position = FollowedPosition(*target, position, deltaTime);
    // Aims from the position just computed; using the old one would leave the aim a step behind.
    if (Transform* target = lookAt.get()) rotation = AimedRotation(*target, position, rotation, deltaTime);
    if (follow || lookAt) own.SetPositionAndRotation(position, rotation);
    if (CameraNoise* noise = GetComponent<CameraNoise>(); noise && noise->enabled())
        noise->Advance(deltaTime);
    // Cleared only now, because both helpers above read it.
    m_snapNext = false;
}

CameraState VirtualCamera::State() const {
    CameraState plain{transform().position(), transform().rotation(), lens};
    if (const Transform* target = lookAt.get()) {
        plain.aims = true;
        plain.aimPoint = target->position();
    }
    if (CameraNoise* noise = GetComponent<CameraNoise>(); noise && noise->enabled())
        return noise->Apply(plain);
    return plain;
}

} // namespace Engine
