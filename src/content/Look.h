#pragma once

#include "platform/core/Math.h"

#include <memory>

namespace Engine {
class GameObject;
class Material;
class World;
} // namespace Engine

namespace Kestro::Content::Look {

// The car paint drawn before any player data exists (and when the worn item cannot be found).
inline const Engine::Color kDefaultPaint = Engine::Color::FromHex(0xe8463a);

struct ThemeLight {
    Engine::Color sun;
    Engine::Color ambient;
};
// The sun and the fill under a theme's sky: the sun leans towards the horizon's colour and the fill
// towards the sky's top, so a sunset reads warm and a night cool.
ThemeLight LightFor(const Engine::Color& skyTop, const Engine::Color& skyHorizon);

// The material of the ice ground and floes, shared; its colour is the theme's ice tint.
std::shared_ptr<Engine::Material> IceMaterial();
// How much of a theme's ice colour shows over the near-white ice.
Engine::Color IceTint(const Engine::Color& themeIceColor);

// A warm sun from over the camera's right shoulder and a cool sky fill, so faces read apart.
void BuildSunlight(Engine::World& world);
// The colour of the car paint the player wears, from the saved ownership and the catalogue.
Engine::Color WornPaintColor();
// Snow puffs behind a drifting wheel, as a child of `wheel` at its contact point; left inactive.
Engine::GameObject& BuildDriftTrail(Engine::GameObject& parent, const Engine::Vector3& localPosition);
// A soft contact shadow under `object`, `radius` across at ground level.
void AddBlobShadow(Engine::GameObject& object, float radius, float opacity = 0.45f);

} // namespace Kestro::Content::Look
