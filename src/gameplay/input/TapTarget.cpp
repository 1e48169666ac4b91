/*
 * Raises onTap when a finger lands on this object and the same finger lifts while still over it,
 * each test being a ray from the main camera. Enabled instances keep themselves in a static list,
 * which AnyUnder searches for other tap handlers.
 */
#include "gameplay/input/TapTarget.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace Kestro::InputControllers {

bool TapTarget::AnyUnder(Engine::Vector2 screenPoint) {
    return std::any_of(s_enabled.begin(), s_enabled.end(),
                       [&](const TapTarget* t) { return t->IsUnder(screenPoint); });
}

void TapTarget::OnEnable() {
    s_enabled.push_back(this);
    // Forgets a press left from before the component was disabled, whose end it may have missed.
    m_pressedFinger = -1;
}

void TapTarget::OnDisable() {
    std::erase(s_enabled, this);
}

bool TapTarget::IsUnder(Engine::Vector2 screenPoint) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return false;
    Engine::Vector3 origin, direction;
    camera->ScreenPointToRay(screenPoint, origin, direction);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(origin, direction, hit, camera->farClipPlane, camera->cullingMask,
                                  Engine::QueryTriggerInteraction::Collide))
        return false;
    return hit.collider && hit.collider->transform().IsChildOf(transform());
}

void TapTarget::OnUpdate() {
    for (const Engine::Touch& touch : Engine::Input::touches()) {
        // One finger is followed at a time; others landing meanwhile are ignored until it lifts or
        // is cancelled.
        if (touch.phase == Engine::TouchPhase::Began && m_pressedFinger < 0 && IsUnder(touch.position))
            m_pressedFinger = touch.fingerId;
        if (touch.fingerId != m_pressedFinger) continue;
        if (touch.phase == Engine::TouchPhase::Canceled) m_pressedFinger = -1;
        if (touch.phase != Engine::TouchPhase::Ended) continue;
        // Cleared whether or not the lift is on target, so the next press can register.
        m_pressedFinger = -1;
        if (IsUnder(touch.position)) onTap.Invoke();
    }
}

} // namespace Kestro::InputControllers
