#pragma once

#include "platform/render/Mesh.h"

#include <memory>

namespace Kestro::Content::Models {

// Sizes the prefabs share with their colliders.
struct CarDimensions {
    static constexpr float length = 2.0f;
    static constexpr float width = 1.2f;
    static constexpr float bodyHeight = 0.55f;
    static constexpr float wheelRadius = 0.4f;
    static constexpr float wheelWidth = 0.3f;
    static constexpr float wheelBase = 1.3f; // front axle to back axle
    static constexpr float track = 1.3f;     // left wheel to right wheel
};

struct SlingshotDimensions {
    static constexpr float postSpacing = 3.2f; // between the two rope anchors
    static constexpr float anchorHeight = 1.1f;
};

// The whole car body in the default red, for tools and previews.
std::shared_ptr<Engine::Mesh> CarBody();
// The car body in two parts: the white shell a material tints with the worn paint, and the rest.
std::shared_ptr<Engine::Mesh> CarPaintShell();
std::shared_ptr<Engine::Mesh> CarTrim();
std::shared_ptr<Engine::Mesh> Wheel();
// Two posts on a base; the rope anchors sit at (±postSpacing / 2, anchorHeight, 0).
std::shared_ptr<Engine::Mesh> Slingshot();
std::shared_ptr<Engine::Mesh> RopePad();
std::shared_ptr<Engine::Mesh> Igloo();
std::shared_ptr<Engine::Mesh> Snowman();
std::shared_ptr<Engine::Mesh> Penguin();
std::shared_ptr<Engine::Mesh> WaddlingPenguin();
std::shared_ptr<Engine::Mesh> Snowdrift();
// A gap of open water between floes, 3.2 m across and 3.6 m along, a hair above the ice's top.
std::shared_ptr<Engine::Mesh> OpenWater();
std::shared_ptr<Engine::Mesh> Coin();
std::shared_ptr<Engine::Mesh> Key();
std::shared_ptr<Engine::Mesh> ArrivalMarker();
std::shared_ptr<Engine::Mesh> ArrivalPad(float width, float length);
// One ice ground piece, centred on x, from z = 0 to z = length; its top is at y = 0.
std::shared_ptr<Engine::Mesh> IceGroundPiece(float width, float length);
// A ragged floe about `size` across; `variant` picks its outline.
std::shared_ptr<Engine::Mesh> Floe(float size, unsigned variant);
std::shared_ptr<Engine::Mesh> Water(float size);
std::shared_ptr<Engine::Mesh> DeepWater(float size);
// The dark water showing through broken ice, `radius` across, a hair above y = 0.
std::shared_ptr<Engine::Mesh> IceHole(float radius);
std::shared_ptr<Engine::Mesh> AimArrow();
std::shared_ptr<Engine::Mesh> AimPath();
std::shared_ptr<Engine::Mesh> StopMarker();
std::shared_ptr<Engine::Mesh> IceShard();
std::shared_ptr<Engine::Mesh> UpgraderButton();

} // namespace Kestro::Content::Models
