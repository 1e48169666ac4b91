/*
 * Applies the current theme to the global render settings each time a level is loaded. The theme
 * is chosen, its sky and fog are written, and the set-up event then tells listeners. Generated
 * skies are cached by name, so a return to a theme reuses its material.
 */
#include "gameplay/effects/ThemeManager.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"

namespace Kestro {

namespace {
constexpr int kCloudWidth = 256;
constexpr int kCloudHeight = 128;
constexpr float kCloudCoverage = 0.45f;
} // namespace

void ThemeManager::OnCreate() {
    m_levelLoaded = GameManager::onLevelLoaded.In(world()).Add([this] { ApplyTheme(CurrentTheme()); });
}

const ThemeProfile& ThemeManager::CurrentTheme() {
    const GameAssets& assets = ApplicationManager::assets();
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    if (level && level->m_fixedTheme) {
        const int index = *level->m_fixedTheme;
        // A fixed index outside the list falls through to the regular theme.
        if (index >= 0 && index < static_cast<int>(assets.themes.size()))
            return assets.themes[static_cast<std::size_t>(index)];
    }
    return assets.theme();
}

void ThemeManager::ApplyTheme(const ThemeProfile& theme) {
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    settings.skybox = Skybox(theme);
    settings.fog = theme.enableFog;
    if (theme.enableFog) settings.fogColor = theme.fogColor;
    // Raised last, because KestroCamera copies the current skybox in its handler and must find the
    // new one.
    onSetupTheme.In(world()).Invoke(theme);
}

std::shared_ptr<Engine::Material> ThemeManager::Skybox(const ThemeProfile& theme) {
    if (m_skyboxResolver) return m_skyboxResolver(theme);
    // A reference, so the sky built below is stored in the cache itself.
    std::shared_ptr<Engine::Material>& sky = m_skyboxes[theme.skybox];
    if (!sky) {
        // Seeding from the name gives one sky the same clouds whenever it is built in a run.
        const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(theme.skybox));
        sky = Engine::SkyMaterial::Create(
            theme.skyTopColor, theme.skyHorizonColor, theme.skyBottomColor,
            Engine::SkyMaterial::CloudTexture(kCloudWidth, kCloudHeight, seed, kCloudCoverage));
    }
    return sky;
}

} // namespace Kestro
