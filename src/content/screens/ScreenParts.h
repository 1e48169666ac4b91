#pragma once

#include "platform/core/Math.h"

#include <string>

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
class World;
} // namespace Engine

namespace Kestro::UI {
class MoveAndFadeRect;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Content {

class UiStyle;

// Pieces the screens share: a full-screen layer, a container that slides and fades with its screen,
// the click blocker, a popup's dimmed backdrop, its window and the ribbon that carries its title.
namespace ScreenParts {

// A child stretched over its whole parent.
Engine::GameObject& AddLayer(Engine::World& world, Engine::Transform& parent, const std::string& name);
// Makes `object` a container that fades, and slides by `hideOffset` unless it is (0, 0), as its screen
// shows and hides; faded out, it takes no taps.
UI::MoveAndFadeRect& MakeMoveAndFade(Engine::GameObject& object, Engine::Vector2 hideOffset);
// A layer that is such a container.
UI::MoveAndFadeRect& AddMoveAndFadeLayer(Engine::World& world, Engine::Transform& parent,
                                         const std::string& name, Engine::Vector2 hideOffset);
// An invisible surface over everything built before it; inactive until the screen refuses clicks.
Engine::GameObject& AddClickBlocker(Engine::World& world, Engine::Transform& parent, const UiStyle& style);
// Dims what lies under a popup and takes the touches meant for it.
Engine::Image& AddBackdrop(Engine::World& world, Engine::Transform& parent, const UiStyle& style);
// A light rounded window centred at `centre`.
Engine::Image& AddWindow(Engine::World& world, Engine::Transform& parent, const UiStyle& style,
                         Engine::Vector2 size, Engine::Vector2 centre);
// A coloured ribbon across the top edge of a window with the title on it.
Engine::Text& AddTitleRibbon(Engine::World& world, Engine::Image& window, const UiStyle& style,
                             const std::string& title, Engine::Color color);
// The round cross that closes a window, sitting on its top right corner.
UI::PushButton& AddCornerCloseButton(Engine::World& world, Engine::Image& window, const UiStyle& style,
                                     const std::string& name);
// Dark text without outline, for a sentence on a light window.
Engine::Text& AddMessage(Engine::World& world, Engine::Transform& parent, const std::string& name,
                         const std::string& message, Engine::Vector2 size, Engine::Vector2 centre);

} // namespace ScreenParts

} // namespace Kestro::Content
