/*
 * Answers static questions about the first touch and the slide. Touch answers come straight from
 * the engine's list and need a current world; slide distances come from the live manager's slide
 * area, scaled by its sensitivity. Where the world, touch, manager or area is missing, a neutral
 * value comes back.
 */
#include "gameplay/input/InputManager.h"

#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace Kestro::InputControllers {

using Engine::Input;
using Engine::TouchPhase;

namespace {
// Looks at touch 0 alone, so a second finger going down beside it is not seen. A canceled touch
// matches none of the three callers' phases.
bool FirstTouchIn(std::initializer_list<TouchPhase> phases) {
    if (!Engine::World::HasCurrent() || Input::touchCount() == 0) return false;
    const TouchPhase phase = Input::GetTouch(0).phase;
    for (TouchPhase p : phases)
        if (p == phase) return true;
    return false;
}

SlideArea* Area() {
    InputManager* manager = InputManager::singleton();
    return manager ? manager->m_slideArea.get() : nullptr;
}
} // namespace

void InputManager::OnCreate() {
    // The first manager in a world stays; a later one destroys its whole game object and returns
    // before it can take the singleton's place.
    if (InputManager* live = s_singleton.Of(world()); live && live != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    s_singleton.Set(*this);
}

bool InputManager::touchDown() {
    return FirstTouchIn({TouchPhase::Began});
}
bool InputManager::isTouching() {
    return FirstTouchIn({TouchPhase::Moved, TouchPhase::Stationary});
}
bool InputManager::touchUp() {
    return FirstTouchIn({TouchPhase::Ended});
}

Engine::Vector3 InputManager::touchPosition() {
    if (!Engine::World::HasCurrent() || Input::touchCount() == 0) return Engine::Vector3(0);
    const Engine::Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
}

int InputManager::touchId() {
    if (!Engine::World::HasCurrent() || Input::touchCount() == 0) return -1;
    return Input::GetTouch(0).fingerId;
}

Engine::Vector2 InputManager::moveDelta() {
    SlideArea* area = Area();
    return area ? area->delta() * sensitivity() : Engine::Vector2(0);
}

Engine::Vector2 InputManager::stepSlide() {
    SlideArea* area = Area();
    if (!area) return Engine::Vector2(0);
    const double end = Engine::Time::time();
    // The window is one fixed step that ends now: at time 1.00 with a step of 0.02 it covers 0.98
    // to 1.00.
    return area->TravelBetween(end - Engine::Time::fixedDeltaTime(), end) * sensitivity();
}

bool InputManager::isMoving() {
    SlideArea* area = Area();
    return area && area->isMoving();
}

Engine::Vector2 InputManager::touchPosRatio() {
    SlideArea* area = Area();
    return area ? area->touchPosRatio : Engine::Vector2(0);
}

float InputManager::sensitivity() {
    InputManager* live = s_singleton.get();
    return live ? live->m_sensitivity : 1.f;
}

void InputManager::setSensitivity(float value) {
    // Without a live manager the value is dropped, and sensitivity() goes on answering 1.
    if (InputManager* live = s_singleton.get()) live->m_sensitivity = value;
}

} // namespace Kestro::InputControllers
