/*
 * Checks how a theme reaches the shared render settings and how a camera component then shifts the
 * sky. The test content holds three themes; a level load picks one, by the number of levels done
 * or by the level's own fixed theme, and the theme manager writes its sky and fog and raises a
 * set-up event. The camera works on a copy of the sky material, so the stored theme stays
 * unchanged. Tests about level loads add a level and then create the game manager, while others
 * apply a theme directly.
 */
#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/effects/KestroCamera.h"
#include "gameplay/effects/ThemeManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

constexpr double kFrame = 1.0 / 60;

// Fills in only the fields that these tests compare; the rest of the profile keeps its defaults.
ThemeProfile MakeTheme(const char* sky, std::uint32_t top, bool fog, std::uint32_t fogColor) {
    ThemeProfile theme;
    theme.skybox = sky;
    theme.skyTopColor = Engine::Color::FromHex(top);
    theme.enableFog = fog;
    theme.fogColor = Engine::Color::FromHex(fogColor);
    return theme;
}

class ThemeTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;
    ThemeManager* themes = nullptr;
    Helpers::KestroCamera* kestro = nullptr;
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        // The order is the index used by the rotation and by a fixed theme: 0 is day, 1 sunset, 2
        // night. Day is the only one without fog, which two of the tests depend on.
        content.assets->themes = {MakeTheme("day", 0x3a7bd5, false, 0x000000),
                                  MakeTheme("sunset", 0x5b3a8e, true, 0xf7c6b0),
                                  MakeTheme("night", 0x0b1638, true, 0x1e3558)};
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        Engine::GameObject& cameraObject = world.CreateGameObject("Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        kestro = &cameraObject.AddComponent<Helpers::KestroCamera>();
        kestro->m_offsetSkyboxTexture = true;
        themes = &world.CreateGameObject("Themes").AddComponent<ThemeManager>();
    }
    // Registers a level as a factory that builds a new object when it is called. The theme index
    // is captured by value because the factory runs after this method has returned. Tests call
    // this before creating the game manager, so that there is a level to load.
    void AddLevel(std::optional<int> fixedTheme) {
        content.assets->gameLevels.push_back({"level", [fixedTheme]() -> Engine::GameObject& {
                                                  Engine::GameObject& root =
                                                      Engine::GameObject::Create("Level");
                                                  root.AddComponent<Level>().m_fixedTheme = fixedTheme;
                                                  return root;
                                              }});
    }
    static Engine::RenderSettings& render() { return Engine::RenderSettings::Current(); }
};

TEST_F(ThemeTest, EachLevelLoadPutsTheThemesSkyAndFogOnTheWorld) {
    AddLevel(std::nullopt);
    world.CreateGameObject("GameManager").AddComponent<GameManager>();
    int setups = 0;
    Engine::Subscription id =
        ThemeManager::onSetupTheme.In(world).Add([&](const ThemeProfile&) { ++setups; });
    TestSupport::AdvanceSeconds(world, 0.2);
    // A failed check here or on the next line ends the test, since the lines below dereference the
    // sky.
    ASSERT_EQ(setups, 1);
    ASSERT_NE(render().skybox, nullptr);
    EXPECT_EQ(render().skybox->GetColor("_TopColor"), Engine::Color::FromHex(0x3a7bd5));
    EXPECT_FALSE(render().fog);

    // Two levels won: the rotation moves to the third theme on the next load.
    content.datas->setTotalLevelDoneCount(2);
    GameManager::Instance()->SetTargetLevelAndLoadLevel();
    TestSupport::AdvanceSeconds(world, 0.2);
    id.Reset();
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(render().skybox->GetColor("_TopColor"), Engine::Color::FromHex(0x0b1638));
    EXPECT_TRUE(render().fog);
    EXPECT_EQ(render().fogColor, Engine::Color::FromHex(0x1e3558));
}

TEST_F(ThemeTest, ALevelsFixedThemeWinsOverTheRotation) {
    // Index 1 is sunset. With no level done the rotation would give day, as the test above shows,
    // so the two choices can be told apart.
    AddLevel(1);
    world.CreateGameObject("GameManager").AddComponent<GameManager>();
    TestSupport::AdvanceSeconds(world, 0.2);
    ASSERT_NE(render().skybox, nullptr);
    EXPECT_EQ(render().skybox->GetColor("_TopColor"), Engine::Color::FromHex(0x5b3a8e));
    EXPECT_EQ(render().fogColor, Engine::Color::FromHex(0xf7c6b0));
}

TEST_F(ThemeTest, AThemeWithoutFogLeavesTheFogColourAsItWas) {
    render().fog = true;
    // Differs from the black fog colour stored in the day theme, so copying that colour by mistake
    // would show up.
    render().fogColor = Engine::Color::FromHex(0x123456);
    themes->ApplyTheme(content.assets->themes[0]);
    EXPECT_FALSE(render().fog);
    EXPECT_EQ(render().fogColor, Engine::Color::FromHex(0x123456));
}

TEST_F(ThemeTest, TheCameraTurnsAPrivateCopyOfTheSkyWithItsYawPitchAndWaterfall) {
    themes->ApplyTheme(content.assets->themes[1]);
    // Holding the first copy keeps it alive. If it were released, the next copy could land at the
    // same address and the comparison below would prove nothing.
    std::shared_ptr<Engine::Material> copy = render().skybox;
    ASSERT_EQ(kestro->skyboxMaterial(), copy.get());
    themes->ApplyTheme(content.assets->themes[1]);
    EXPECT_NE(render().skybox, copy) << "every set-up takes a fresh copy";
    EXPECT_EQ(render().skybox->GetVector("_Offset"), Engine::Vector4(0)) << "the original was not touched";
    EXPECT_NE(camera->depthTextureMode & Engine::Camera::Depth, 0u);

    // A square screen makes the horizontal view as wide as the vertical one, 90 degrees. The yaw
    // of 90 then gives 90 / 90 = 1 picture sideways, and the pitch of -9 gives 9 / 90 = 0.1
    // upwards with its sign turned.
    world.SetScreenSize(800, 800);
    camera->fieldOfView = 90;
    camera->transform().setLocalEulerAngles({-9, 90, 0});
    kestro->m_waterfall = true;
    kestro->m_waterfallSpeed = 0.5f;
    // One second at a waterfall speed of 0.5 moves the second offset by 0.5. Its tolerance of 0.05
    // equals 0.1 s of movement, which leaves room for a few frames at either end.
    TestSupport::AdvanceSeconds(world, 1.0);
    const Engine::Vector4 offset = kestro->skyboxMaterial()->GetVector("_Offset");
    EXPECT_NEAR(offset.x, 1, 1e-4) << "a quarter turn with a 90 degree view is one picture";
    EXPECT_NEAR(offset.y, 0.1f, 1e-4);
    EXPECT_NEAR(kestro->skyboxMaterial()->GetVector("_PreOffset").y, 0.5f, 0.05f);
}

TEST_F(ThemeTest, TheFirstFrameSwitchesPostProcessingByTheConfiguration) {
    // Each pass builds its own camera and volume, because the switching is expected in the first
    // frame of a component and cannot be repeated on the same one.
    for (const bool on : {true, false}) {
        content.config->application.enablePostProcessing = on;
        Engine::GameObject& cameraObject = world.CreateGameObject("Graded");
        auto& layer = cameraObject.AddComponent<Engine::PostProcessLayer>();
        auto& volume = world.CreateGameObject("Volume").AddComponent<Engine::PostProcessVolume>();
        // Both start in the opposite state, so agreement after the frame has to come from the
        // component. For a setting of true they begin disabled and must end enabled.
        layer.setEnabled(!on);
        volume.setEnabled(!on);
        auto& graded = cameraObject.AddComponent<Helpers::KestroCamera>();
        // The references have to be in place before the frame below, where the component uses
        // them.
        graded.m_postProcessingLayer = &layer;
        graded.m_postProcessingVolume = &volume;
        world.Frame(kFrame);
        EXPECT_EQ(layer.enabled(), on);
        EXPECT_EQ(volume.enabled(), on);
    }
}

} // namespace
} // namespace Kestro
