/*
 * Applies shipped themes one after another to a single running scene and checks what each leaves
 * in the snowfall, the car's shadow, the sun and the sky. The order matters: the snowy theme comes
 * first so that the next one has particles to remove, and the stretched shadow of the sunset is
 * there for the night theme to take back. Expected values come from the theme profiles themselves,
 * so retuning a theme does not break the numbers.
 */
#include "content/look/ThemeAtmosphere.h"
#include "core/GameAssets.h"
#include "core/ThemeProfile.h"
#include "gameplay/effects/ThemeManager.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

// Returns a reference into the loaded assets, so the application must have them in place first. An
// unknown name throws, which fails the test with that name in the message.
const ThemeProfile& ShippedTheme(const char* name) {
    for (const ThemeProfile& theme : ApplicationManager::assets().themes)
        if (theme.name == name) return theme;
    throw std::logic_error(std::string("no shipped theme ") + name);
}

// Each shipped theme put on the real main scene with its level, as the theme manager does after a load.
TEST(ThemeWeatherScenario, EachThemeBringsItsOwnWeatherAndTakesItAwayAgain) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    ThemeManager& themes = *run.world().FindObjectOfType<ThemeManager>();
    const Content::ThemeAtmosphere& weather = *run.world().FindObjectOfType<Content::ThemeAtmosphere>();
    Engine::ParticleSystem& snow = *weather.m_snowfall;
    const Engine::BlobShadow& carShadow = *run.level()->car()->GetComponent<Engine::BlobShadow>();

    themes.ApplyTheme(ShippedTheme("Blizzard"));
    // Emission needs time to fill the view before the particles are counted.
    run.Seconds(1);
    EXPECT_TRUE(snow.isPlaying());
    EXPECT_GT(snow.particles().size(), 100u) << "snow across the view";
    EXPECT_EQ(glm::length(carShadow.stretch), 0) << "a high sun's shadow stays under the car";

    const ThemeProfile& sunset = ShippedTheme("Polar Sunset");
    themes.ApplyTheme(sunset);
    // A single frame is allowed, so the flakes must be cleared and not left to live out their
    // time.
    run.Frames(1);
    EXPECT_TRUE(snow.particles().empty()) << "the snow stops with its theme";
    // The stretch is measured in shadow radii: a shadowLength of 1.5 on a radius of 2 gives a
    // stretch of 3.
    EXPECT_NEAR(glm::length(carShadow.stretch), sunset.shadowLength * carShadow.radius, 1e-3f);
    const Engine::Vector3 sunTravel = weather.m_sun->transform().forward();
    // A positive dot product means that both vectors point to the same side, whatever their
    // lengths.
    EXPECT_GT(glm::dot(carShadow.stretch, sunTravel), 0) << "the shadow falls away from the sun";
    EXPECT_NEAR(weather.m_sun->transform().eulerAngles().x, sunset.sunElevation, 0.01f);

    const ThemeProfile& aurora = ShippedTheme("Aurora Night");
    ASSERT_TRUE(aurora.auroraBands);
    themes.ApplyTheme(aurora);
    // No frame has run since the theme was applied, so the call itself must reset the shadow and
    // the sky.
    EXPECT_EQ(glm::length(carShadow.stretch), 0);
    EXPECT_EQ(Engine::RenderSettings::Current().skybox->texture->name(), "Aurora");
    EXPECT_NE(Content::ThemeSky(ShippedTheme("Clear Morning"))->texture->name(), "Aurora");
}

} // namespace
} // namespace Kestro
