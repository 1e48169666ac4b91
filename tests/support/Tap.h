#pragma once

#include "gameplay/bot/ScreenTaps.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <functional>
#include <string_view>

namespace TestSupport {

// One finger pressed at a point of the screen and lifted there, `nextFrame` run after each.
inline void TapAt(Engine::World& world, Engine::Vector2 point, const std::function<void()>& nextFrame) {
    Engine::InputSystem::Of(world).PressTouch(0, point);
    nextFrame();
    Engine::InputSystem::Of(world).ReleaseTouch(0, point);
    nextFrame();
}

// Taps the named element where it is drawn, as a player would; false, and no touch, when a player could
// not press it now: absent, hidden or covered.
inline bool Tap(Engine::World& world, std::string_view name, const std::function<void()>& nextFrame) {
    const std::optional<Engine::Vector2> point = Kestro::TapPoint(world, name);
    if (!point) return false;
    TapAt(world, *point, nextFrame);
    return true;
}

} // namespace TestSupport
