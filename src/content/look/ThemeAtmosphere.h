#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Light;
class Material;
class ParticleSystem;
class Texture;
class World;
} // namespace Engine

namespace Kestro {
struct ThemeProfile;
}

namespace Kestro::Content {

// The weather of each theme the theme manager puts on the world: snow falling across the view, the
// sun's height and the long shadows of a low sun. The sky itself, bands of light included, comes from
// ThemeSky.
class ThemeAtmosphere : public Engine::Component {
public:
    // Set when the scene is built.
    Engine::Ref<Engine::ParticleSystem> m_snowfall;
    Engine::Ref<Engine::Light> m_sun;

    void OnEnable() override;
    void OnDisable() override;
    void Apply(const ThemeProfile& theme);

private:
    void PlaceTheSun(float elevation);
    void LengthenShadows(float length);

    Engine::Subscription m_onSetupTheme;
    bool m_sunKnown = false;
    Engine::Vector3 m_sunEuler{0};
};

// A theme's sky: its colours with clouds, or with bands of light for a theme that has them. One material
// per sky identifier, made once.
std::shared_ptr<Engine::Material> ThemeSky(const ThemeProfile& theme);
// Curtains of green and violet light on transparent, tiling across; the same seed gives the same bands.
std::shared_ptr<Engine::Texture> AuroraTexture(int width, int height, std::uint32_t seed);

// The falling snow under the main camera and the component that runs the weather.
void BuildAtmosphere(Engine::World& world);

} // namespace Kestro::Content
