#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <vector>

namespace Engine {
class EventSystem;
}

namespace Kestro::InputControllers {

// Marks a screen graphic that a finger may tap through to the tap targets behind it (the menu's
// backdrop); any other graphic under the finger, a popup's dim or a button, keeps the tap for the screens.
class TapThrough : public Engine::Component {};

// A 3D object the finger can tap, such as the level's upgrader button: a touch that begins and ends
// on one of its colliders (trigger colliders count) raises `onTap`.
class TapTarget : public Engine::Component {
public:
    Engine::Event<> onTap;

    // True when a screen point lies on an enabled tap target, so other tap handlers can leave it be.
    static bool AnyUnder(Engine::Vector2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool IsUnder(Engine::Vector2 screenPoint) const;
    static bool CoveredByTheScreens(const Engine::EventSystem& screens, int fingerId);

    static inline std::vector<TapTarget*> s_enabled;
    int m_pressedFinger = -1;
};

} // namespace Kestro::InputControllers
