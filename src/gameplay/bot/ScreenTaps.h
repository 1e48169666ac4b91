#pragma once

#include "platform/core/Math.h"

#include <optional>
#include <string_view>

namespace Engine {
class GameObject;
class World;
} // namespace Engine

namespace Kestro {

// Where a person would tap to press an element of the screens: the centre of its rectangle, when the
// topmost graphic that takes touches there is the element or one of its children. Empty when it is
// hidden, covered (a fade, a popup, a click blocker), transparent to touches or not a UI element, so
// whoever taps through it can only press what a player could.
std::optional<Engine::Vector2> TapPoint(Engine::World& world, const Engine::GameObject& element);
// The same for the active object of that name; empty when there is none.
std::optional<Engine::Vector2> TapPoint(Engine::World& world, std::string_view elementName);

} // namespace Kestro
