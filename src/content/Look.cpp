/*
 * Supplies the scene's shared look: the ice material and tint, the sun and ambient fill, the
 * player's paint colour, drift puffs and contact shadows. BuildSunlight sets a fixed sun and fill,
 * and LightFor blends the same two base colours with a theme's sky, so a themed light stays close
 * to the starting one. The ice material's first colour goes through IceTint as well. The ice
 * material and the current render settings are shared state, so a change to either reaches beyond
 * the object being built.
 */
#include "content/Look.h"

#include "content/look/ThemeTint.h"
#include "core/ApplicationManager.h"
#include "core/GameLayers.h"
#include "core/UnlockableContentTypes.h"
#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderSettings.h"

namespace Kestro::Content::Look {

using Engine::Color;

namespace {
// Warm key and cool fill add up to a little over white on sunlit tops, which keeps the snow bright.
const Color kSunColor = Color(1.0f, 0.9f, 0.76f, 1);
constexpr float kSunIntensity = 0.62f;
const Color kSkyFill = Color(0.46f, 0.54f, 0.68f, 1);
// Pitched down and turned a little to the left, so the sun falls from the front right of the camera.
const Engine::Vector3 kSunEuler{52, -28, 0};
constexpr float kIceTintShare = 0.6f;
constexpr float kSunSkyShare = 0.3f;
constexpr float kFillSkyShare = 0.25f;
const Color kSnowPuff = Color(0.95f, 0.98f, 1.0f, 0.85f);
} // namespace

std::shared_ptr<Engine::Material> IceMaterial() {
    // Built on the first call; later calls return the same pointer, so recolouring it changes
    // every piece of ice that uses it.
    static const std::shared_ptr<Engine::Material> material = [] {
        auto m = std::make_shared<Engine::Material>("Lit");
        m->color = IceTint(Color::FromHex(0x9fd8f0));
        return m;
    }();
    return material;
}

Color IceTint(const Color& themeIceColor) {
    // Half the theme colour over white keeps the ice light enough for the car and pickups to stand out.
    Color tint = Color::Lerp(Color::White(), themeIceColor, kIceTintShare);
    // The blend mixes alpha too, so without this a theme colour with a low alpha would give a tint
    // that is not opaque.
    tint.a = 1;
    return tint;
}

ThemeLight LightFor(const Color& skyTop, const Color& skyHorizon) {
    // A share of 0.3 moves each channel 30% of the way to the sky: a horizon with blue 0.2 takes
    // the sun's blue from 0.76 to 0.76 - 0.3 * 0.56 = 0.592.
    ThemeLight light{Color::Lerp(kSunColor, skyHorizon, kSunSkyShare),
                     Color::Lerp(kSkyFill, skyTop, kFillSkyShare)};
    light.sun.a = light.ambient.a = 1;
    return light;
}

void BuildSunlight(Engine::World& world) {
    Engine::GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().setEulerAngles(kSunEuler);
    auto& light = sun.AddComponent<Engine::Light>();
    light.color = kSunColor;
    light.intensity = kSunIntensity;
    Engine::RenderSettings::Current().ambientLight = kSkyFill;
    sun.AddComponent<ThemeTint>();
}

Color WornPaintColor() {
    if (!ApplicationManager::isInitialized()) return kDefaultPaint;
    const GameDatas& datas = ApplicationManager::datas();
    const int paint = static_cast<int>(UnlockableContentType::TYPE1);
    const auto& ownership = datas.unlockableContentDataArray();
    // The array is indexed by content type, so it can be too short to hold an entry for paint;
    // this check must stay ahead of the indexing below.
    if (paint >= static_cast<int>(ownership.size())) return kDefaultPaint;
    const UnlockableContent* item = datas.GetUnlockableContent(
        paint, ownership[static_cast<std::size_t>(paint)].currentUnlockableContentID);
    return item ? item->color : kDefaultPaint;
}

Engine::GameObject& BuildDriftTrail(Engine::GameObject& parent, const Engine::Vector3& localPosition) {
    Engine::GameObject& trail = Engine::GameObject::Create("DriftTrail", &parent.transform());
    trail.transform().setLocalPosition(localPosition);
    trail.setLayer(Layers::Effects);
    auto& particles = trail.AddComponent<Engine::ParticleSystem>();
    particles.main.simulationSpace = Engine::SimulationSpace::World; // puffs stay where the wheel slid
    particles.main.startLifetime = Engine::ParticleRange::Between(0.5f, 0.9f);
    particles.main.startSpeed = Engine::ParticleRange::Between(0.2f, 0.8f);
    particles.main.startSize = Engine::ParticleRange::Between(0.35f, 0.6f);
    particles.main.startColor = kSnowPuff;
    particles.main.gravityModifier = -0.05f;
    // At 40 puffs a second living at most 0.9 seconds, about 36 are alive at once, so the cap of
    // 80 does not thin the trail.
    particles.main.maxParticles = 80;
    particles.emission.rateOverTime = 40;
    particles.shape.shapeType = Engine::ParticleShapeType::Sphere;
    particles.shape.radius = 0.2f;
    particles.colorOverLifetime.enabled = true;
    particles.colorOverLifetime.color = Engine::Gradient::Between(Color::White(), Color(1, 1, 1, 0));
    particles.sizeOverLifetime.enabled = true;
    particles.sizeOverLifetime.size = Engine::AnimationCurve::Linear(0, 1, 1, 2);
    trail.AddComponent<Engine::ParticleRenderer>();
    trail.SetActive(false);
    return trail;
}

void AddBlobShadow(Engine::GameObject& object, float radius, float opacity) {
    auto& shadow = object.AddComponent<Engine::BlobShadow>();
    shadow.radius = radius;
    shadow.opacity = opacity;
}

} // namespace Kestro::Content::Look
