#pragma once

#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class World;
} // namespace Engine

namespace Kestro::InputControllers {
class SlideArea;
}

namespace Kestro::Content {

// The main camera's orthographic size sets how far a slide of the finger steers: a slide of the full
// screen height is twice this many world units. The level's cameras carry it too, since the one shown
// lends the main camera its lens. At this gain a finger slid at a steady 10 pixels a frame on a 960 pixel
// screen steers 3 degrees; the car on ice answers a degree of steering with some 20 degrees a second
// of turning.
constexpr float kSlideUnitsPerHalfScreen = 5;

// What the window shows until the first level is there: its opening colour, then the launch cover.
inline constexpr Engine::Color kLaunchCoverColor{0.93f, 0.97f, 1.0f, 1};

// The camera that shows the level (it takes the lens of the level's current virtual camera), and the
// touch surface with the input manager that reads the slide; the main scene and the ghost's rehearsal
// both have them.
Engine::GameObject& BuildViewCamera(Engine::World& world);
InputControllers::SlideArea& BuildInput(Engine::World& world);

// Builds the main scene: its scene manager, UI, game manager and feedback manager.
void BuildMainScene(Engine::World& world);

} // namespace Kestro::Content
