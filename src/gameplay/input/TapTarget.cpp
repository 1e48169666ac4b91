/*
 * Turns touches into taps on 3D objects by casting rays from the main camera. Enabled targets
 * stand in one shared list, which AnyUnder searches; each target also follows one finger of its
 * own from press to release in OnUpdate and raises its event there.
 */
#include "gameplay/input/TapTarget.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace Kestro::InputControllers {

bool TapTarget::AnyUnder(Engine::Vector2 screenPoint) {
    return std::any_of(s_enabled.begin(), s_enabled.end(),
                       [&](const TapTarget* t) { return t->IsUnder(screenPoint); });
}

void TapTarget::OnEnable() {
    s_enabled.push_back(this);
    // A press from before the target was disabled is forgotten, so its release raises no tap.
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
    // The one hit the ray reports decides, so another object's collider can block the target.
    // Layers outside the camera's culling mask do not take part.
    if (!Engine::Physics::Raycast(origin, direction, hit, camera->farClipPlane, camera->cullingMask,
                                  Engine::QueryTriggerInteraction::Collide))
        return false;
    return hit.collider && hit.collider->transform().IsChildOf(transform());
}

void TapTarget::OnUpdate() {
    const Engine::EventSystem& screens = Engine::EventSystem::Of(world());
    for (const Engine::Touch& touch : Engine::Input::touches()) {
        // The finger and phase tests come first, so a ray is cast only for a new touch while no
        // other finger holds the target.
        if (touch.phase == Engine::TouchPhase::Began && m_pressedFinger < 0 && IsUnder(touch.position) &&
            !CoveredByTheScreens(screens, touch.fingerId))
            m_pressedFinger = touch.fingerId;
        if (touch.fingerId != m_pressedFinger) continue;
        if (touch.phase == Engine::TouchPhase::Canceled) m_pressedFinger = -1;
        if (touch.phase != Engine::TouchPhase::Ended) continue;
        m_pressedFinger = -1;
        // Only the two ends of the touch are tested: a finger may wander off and come back before
        // it lifts.
        if (IsUnder(touch.position)) onTap.Invoke();
    }
}

bool TapTarget::CoveredByTheScreens(const Engine::EventSystem& screens, int fingerId) {
    const Engine::PointerEventData* pointer = screens.pointer(fingerId);
    if (!pointer) return false;
    // A control that has taken the press keeps it, even if the graphic now on top is a TapThrough.
    if (pointer->pointerPress) return true;
    const Engine::GameObject* top = pointer->pointerCurrentRaycast.get();
    return top && !top->GetComponent<TapThrough>();
}

} // namespace Kestro::InputControllers
