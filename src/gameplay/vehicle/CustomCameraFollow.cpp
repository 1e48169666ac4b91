/*
 * Moves first and then aims from the new position, both by a fraction of the remaining way per
 * fixed step.
 */
#include "gameplay/vehicle/CustomCameraFollow.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Kestro {

using Engine::Vector3;

void CustomCameraFollow::OnFixedUpdate() {
    const Engine::Transform* target = m_target.get();
    if (!target) return;
    const float step = Engine::Time::fixedDeltaTime();
    const Vector3 goal = target->TransformPoint(m_offset);
    // At speed 5 and a step of 0.02 s the camera covers a tenth of the remaining distance. The
    // clamp stops a large speed or step from carrying it past the goal.
    const Vector3 position =
        glm::mix(transform().position(), goal, std::clamp(m_translateSpeed * step, 0.f, 1.f));
    transform().setPosition(position);
    const Vector3 toTarget = target->position() - position;
    if (glm::length(toTarget) < 1e-5f) return; // sitting on the target: no direction to look in
    const Engine::Quaternion look = Engine::LookRotation(glm::normalize(toTarget), Vector3(0, 1, 0));
    transform().setRotation(
        glm::slerp(transform().rotation(), look, std::clamp(m_rotationSpeed * step, 0.f, 1.f)));
}

} // namespace Kestro
