/*
 * Checks how colours and positions in the scene follow what happens in it: the car's paint follows
 * the equip event, the ice and the light follow the theme event, and a child object keeps its
 * height while its parent moves. Each test builds its own Engine::World and raises the event
 * through In(world), then reads the result from the renderer, the light, the ice material or the
 * render settings.
 */
#include "content/Look.h"

#include "content/look/CarPaint.h"
#include "content/look/StayAtHeight.h"
#include "content/look/ThemeTint.h"
#include "core/ThemeProfile.h"
#include "core/UnlockableContent.h"
#include "data/GameDatas.h"
#include "gameplay/effects/ThemeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace Kestro::Content {
namespace {

using Engine::Color;

TEST(CarPaint, WearsTheDefaultPaintThenEveryCarPaintWornButNoOtherItem) {
    Engine::World world;
    Engine::GameObject& car = world.CreateGameObject("Car");
    auto& renderer = car.AddComponent<Engine::MeshRenderer>(nullptr, std::make_shared<Engine::Material>());
    // The car is inactive while CarPaint is added, so that m_paintRenderer is already set when
    // SetActive(true) brings the component to life.
    car.SetActive(false);
    car.AddComponent<CarPaint>().m_paintRenderer = &renderer;
    car.SetActive(true);
    EXPECT_EQ(renderer.material->color, Look::kDefaultPaint); // no player data in this world

    UnlockableContent hat;
    hat.unlockableContentType = UnlockableContentType::TYPE2;
    hat.color = Color::FromHex(0x0000ff);
    // A TYPE2 item travels through the same event as paint does, so only a check of the type keeps
    // its blue off the car.
    GameDatas::onEquipUnlockableContent.In(world).Invoke(hat);
    EXPECT_EQ(renderer.material->color, Look::kDefaultPaint);

    UnlockableContent gold;
    gold.unlockableContentType = UnlockableContentType::TYPE1;
    gold.color = Color::FromHex(0xffc928);
    GameDatas::onEquipUnlockableContent.In(world).Invoke(gold);
    EXPECT_EQ(renderer.material->color, gold.color);

    // Once the car is gone, wearing paint touches nothing.
    Engine::Destroy(&car);
    // The frame lets the destruction take effect before the event is raised again, so a
    // subscription that outlived the component would show here.
    world.Frame(1.0 / 60);
    GameDatas::onEquipUnlockableContent.In(world).Invoke(gold);
}

TEST(ThemeTint, TheIceAndTheLightTakeTheColoursOfEachThemeApplied) {
    Engine::World world;
    Look::BuildSunlight(world);
    ThemeProfile night;
    night.iceColor = Color::FromHex(0x5fa8d3);
    night.skyTopColor = Color::FromHex(0x0b1638);
    night.skyHorizonColor = Color::FromHex(0x2bb6a3);
    // Read before the event, which replaces the ambient light.
    const Color dayAmbient = Engine::RenderSettings::Current().ambientLight;
    ThemeManager::onSetupTheme.In(world).Invoke(night);
    const Look::ThemeLight expected = Look::LightFor(night.skyTopColor, night.skyHorizonColor);
    EXPECT_EQ(Engine::RenderSettings::Current().ambientLight, expected.ambient);
    EXPECT_LT(expected.ambient.r, dayAmbient.r); // a dark sky gives a darker fill
    Engine::Light* sun = world.FindObjectOfType<Engine::Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->color, expected.sun);
    const Color tint = Look::IceMaterial()->color;
    EXPECT_EQ(tint, Look::IceTint(night.iceColor));
    // Lighter than the theme colour, darker than white.
    EXPECT_GT(tint.b, night.iceColor.b - 1e-6f);
    EXPECT_LT(tint.r, 1.f);
}

TEST(StayAtHeight, TheHoleStaysOnTheSurfaceWhileTheCarDropsAndSlides) {
    Engine::World world;
    Engine::GameObject& car = world.CreateGameObject("Car");
    car.transform().setPosition({0, 0.6f, 0});
    Engine::GameObject& hole = Engine::GameObject::Create("Hole", &car.transform());
    hole.transform().setLocalPosition({0, -0.58f, 0});
    hole.AddComponent<StayAtHeight>();
    // The hole starts at 0.6 - 0.58 = 0.02 in world height. Following the car down would put it at
    // -2 - 0.58 = -2.58, while x and z are still expected to follow, to 1 and 3. No frame runs
    // between adding StayAtHeight and this move, so the height must be known by then.
    car.transform().setPosition({1, -2, 3});
    world.Frame(1.0 / 60);
    EXPECT_NEAR(hole.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(hole.transform().position().y, 0.02f, 1e-5);
    EXPECT_NEAR(hole.transform().position().z, 3, 1e-5);
}

} // namespace
} // namespace Kestro::Content
