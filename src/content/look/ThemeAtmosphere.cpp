/*
 * Turns a theme into a sky and weather. ThemeSky paints a sky material the first time it is asked
 * for and hands out the same one afterwards. BuildAtmosphere creates the component and its snow
 * emitter while the scene is built; from then on each theme set on the world reaches Apply through
 * the subscription made in OnEnable. Apply sets the snow, then turns the sun, then stretches the
 * blob shadows, and the last step reads the direction the sun was just given.
 */
#include "content/look/ThemeAtmosphere.h"

#include "core/ThemeProfile.h"
#include "gameplay/effects/ThemeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace Kestro::Content {

using Engine::Color;
using Engine::Vector3;

namespace {
constexpr int kSkyWidth = 256;
constexpr int kSkyHeight = 128;
constexpr float kCloudCoverage = 0.45f;
// The snow falls through a box above and ahead of the camera, wide enough to fill the view.
const Vector3 kSnowBoxCenter{0, 9, 14};
// Thin along its own z, which the emitter's 90 degree pitch turns to the vertical. The 28 then
// runs ahead of the camera: centred at 14, it reaches from 0 to 28.
const Vector3 kSnowBoxSize{36, 28, 1};
// With flakes living 3.5 seconds at most, a theme can ask for about 428 a second (1500 / 3.5)
// before this cap thins the snow.
constexpr int kMostFlakes = 1500;
constexpr const char* kCameraRig = "MainCamera";

Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f));
}
} // namespace

std::shared_ptr<Engine::Texture> AuroraTexture(int width, int height, std::uint32_t seed) {
    auto texture = std::make_shared<Engine::Texture>("Aurora", width, height);
    texture->wrap = Engine::Texture::Wrap::Repeat;
    const Color green = Color::FromHex(0x46f2b4), violet = Color::FromHex(0x9a6bff);
    // Gives 0 to 6.27, just under a full turn: a seed of 1000 leaves 372, so 3.72.
    const float phase = static_cast<float>(seed % 628u) / 100.f;
    constexpr float kTwoPi = 2 * Engine::Mathf::PI;
    for (int x = 0; x < width; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(width);
        // Whole waves across, so the bands join where the picture repeats.
        const float centre =
            0.58f + 0.1f * std::sin(kTwoPi * 2 * u + phase) + 0.04f * std::sin(kTwoPi * 5 * u);
        // The absolute value makes 46 rays out of 23 waves, and the square root keeps them broad
        // with narrow dark gaps. The factor stays between 0.55 and 1.
        const float rays = 0.55f + 0.45f * std::pow(std::abs(std::sin(kTwoPi * 23 * u + phase * 3)), 0.5f);
        const float glow = 0.6f + 0.4f * std::sin(kTwoPi * 3 * u + phase * 2);
        for (int y = 0; y < height; ++y) {
            const float v = static_cast<float>(y) / static_cast<float>(height);
            const float above = v - centre;
            // A curtain: a sharp lower hem fading slowly upwards.
            const float body = above < 0 ? std::exp(-above * above / 0.0012f) : std::exp(-above / 0.16f);
            // Peaks at 0.85 on the hem. With rays and glow at 1, it is about 0.31 at 0.16 above
            // the hem, but about 0.11 only 0.05 below it.
            const float alpha = std::clamp(body * rays * glow * 0.85f, 0.f, 1.f);
            Color color = Mix(green, violet, above / 0.25f);
            color.a = alpha;
            texture->SetPixel(x, y, color);
        }
    }
    return texture;
}

std::shared_ptr<Engine::Material> ThemeSky(const ThemeProfile& theme) {
    static std::map<std::string, std::shared_ptr<Engine::Material>> skies;
    // Looking up a new key inserts an empty pointer, which the reference then fills. The theme's
    // colours are not in the key, so themes that share a skybox name and aurora setting also share
    // the colours of the first one asked for.
    std::shared_ptr<Engine::Material>& sky = skies[theme.skybox + (theme.auroraBands ? "+aurora" : "")];
    if (!sky) {
        const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(theme.skybox));
        auto picture = theme.auroraBands
                           ? AuroraTexture(kSkyWidth, kSkyHeight, seed)
                           : Engine::SkyMaterial::CloudTexture(kSkyWidth, kSkyHeight, seed, kCloudCoverage);
        sky = Engine::SkyMaterial::Create(theme.skyTopColor, theme.skyHorizonColor, theme.skyBottomColor,
                                          std::move(picture));
    }
    return sky;
}

void ThemeAtmosphere::OnEnable() {
    m_onSetupTheme = ThemeManager::onSetupTheme.In(world()).Add(
        [self = Engine::Ref<ThemeAtmosphere>(this)](const ThemeProfile& theme) {
            if (self) self->Apply(theme);
        });
}

void ThemeAtmosphere::OnDisable() {
    m_onSetupTheme.Reset();
}

void ThemeAtmosphere::Apply(const ThemeProfile& theme) {
    if (Engine::ParticleSystem* snow = m_snowfall.get()) {
        snow->emission.rateOverTime = theme.snowfall;
        // Already falling snow only changes its rate, so going from one snowy theme to another
        // does not restart it.
        if (theme.snowfall > 0 && !snow->isPlaying()) snow->Play();
        if (theme.snowfall <= 0) snow->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
    }
    // Must come before LengthenShadows, which takes its direction from the sun's new rotation.
    PlaceTheSun(theme.sunElevation);
    LengthenShadows(theme.shadowLength);
}

void ThemeAtmosphere::PlaceTheSun(float elevation) {
    Engine::Light* sun = m_sun.get();
    if (!sun) return;
    // The scene's own angles are kept before the first theme turns the sun, so every theme starts
    // from them and not from the last theme's. With (50, 30, 0) in the scene, an elevation of 12
    // gives (12, 30, 0), and a later theme with 0 returns to (50, 30, 0).
    if (!m_sunKnown) {
        m_sunEuler = sun->transform().eulerAngles();
        m_sunKnown = true;
    }
    Vector3 euler = m_sunEuler;
    if (elevation > 0) euler.x = elevation;
    sun->transform().setEulerAngles(euler);
}

void ThemeAtmosphere::LengthenShadows(float length) {
    // Stays zero without a sun, without a length or with the sun straight overhead, which clears
    // the stretch an earlier theme left. The length check below also keeps normalize from dividing
    // by almost nothing.
    Vector3 away(0);
    if (const Engine::Light* sun = m_sun.get(); sun && length > 0) {
        const Vector3 travel = sun->transform().forward();
        const Vector3 flat(travel.x, 0, travel.z);
        if (glm::length(flat) > 1e-4f) away = glm::normalize(flat) * length;
    }
    for (Engine::BlobShadow* shadow : world().FindObjectsOfType<Engine::BlobShadow>(true))
        shadow->stretch = away * shadow->radius;
}

void BuildAtmosphere(Engine::World& world) {
    Engine::GameObject& weather = world.CreateGameObject("Weather");
    auto& atmosphere = weather.AddComponent<ThemeAtmosphere>();
    atmosphere.m_sun = world.FindObjectOfType<Engine::Light>();
    // The scene's cameras are not enabled yet while it is built: the rig is found by its name.
    Engine::GameObject* rig = world.Find(kCameraRig);
    // Without the rig there is no snow, but the component is already in place and still handles
    // the sun and shadows.
    if (!rig) return;
    Engine::GameObject& snow = Engine::GameObject::Create("Snowfall", &rig->transform());
    snow.transform().setLocalPosition(kSnowBoxCenter);
    snow.transform().setLocalEulerAngles({90, 0, 0}); // the flakes head down the view
    auto& system = snow.AddComponent<Engine::ParticleSystem>();
    system.main.looping = true;
    // Together with the zero rate below, this keeps the air clear until Apply brings a theme with
    // snowfall.
    system.main.playOnAwake = false;
    system.main.startLifetime = Engine::ParticleRange::Between(2.5f, 3.5f);
    system.main.startSpeed = Engine::ParticleRange::Between(0.5f, 1.5f);
    system.main.startSize = Engine::ParticleRange::Between(0.16f, 0.32f);
    system.main.startColor = Color(1, 1, 1, 0.9f);
    system.main.gravityModifier = 0.25f;
    system.main.simulationSpace = Engine::SimulationSpace::World;
    system.main.maxParticles = kMostFlakes;
    system.emission.rateOverTime = 0;
    system.shape.shapeType = Engine::ParticleShapeType::Box;
    system.shape.boxSize = kSnowBoxSize;
    snow.AddComponent<Engine::ParticleRenderer>();
    atmosphere.m_snowfall = &system;
}

} // namespace Kestro::Content
