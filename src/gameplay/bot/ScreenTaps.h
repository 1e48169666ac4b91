#pragma once

#include "platform/core/Math.h"

#include <optional>
#include <string_view>

namespace Engine {
class GameObject;
class World;
} // namespace Engine

namespace Kestro {

// Groups fainter than this read as faded out: a person does not see, nor reach for, what is in them.
constexpr float kSeenGroupAlpha = 0.5f;

// Whether a person sees the element now: active, its groups at least half opaque and the centre of its
// rectangle on the screen. Covers are not looked at here (see TapPoint).
bool IsShown(Engine::World& world, const Engine::GameObject& element);

// Where a person would tap to press an element of the screens: the centre of its rectangle, when the
// element is shown, the topmost graphic that takes touches there is the element or one of its children,
// and the control it belongs to can be used. Empty when it is hidden, faded out, covered (a fade, a
// popup, a click blocker), transparent to touches, disabled or not a UI element, so whoever taps through
// it can only press what a player could.
std::optional<Engine::Vector2> TapPoint(Engine::World& world, const Engine::GameObject& element);
// The same for the active object of that name; empty when there is none.
std::optional<Engine::Vector2> TapPoint(Engine::World& world, std::string_view elementName);

} // namespace Kestro
