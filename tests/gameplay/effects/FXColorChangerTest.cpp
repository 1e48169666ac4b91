/*
 * Checks how FXColorChanger recolours and plays the particle systems in its list. The fixture
 * builds one object holding a particle system and a changer that lists it. The tests call the
 * changer and read back the system's start colour, its lifetime gradient and whether it plays.
 */
#include "gameplay/effects/FXColorChanger.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3);
    EXPECT_NEAR(actual.g, expected.g, 1e-3);
    EXPECT_NEAR(actual.b, expected.b, 1e-3);
    EXPECT_NEAR(actual.a, expected.a, 1e-3);
}

class FXColorChangerTest : public testing::Test {
protected:
    Engine::World world;
    Engine::ParticleSystem* system = nullptr;
    FXColorChanger* changer = nullptr;

    void SetUp() override {
        Engine::GameObject& object = world.CreateGameObject("Sparks");
        system = &object.AddComponent<Engine::ParticleSystem>();
        // Keeps the system stopped until Play is called, which the isPlaying checks rely on.
        system->main.playOnAwake = false;
        // Half-saturated red at 60 % value, 40 % alpha.
        system->main.startColor = {0.6f, 0.3f, 0.3f, 0.4f};
        system->colorOverLifetime.color.SetKeys({{{1, 0, 0, 1}, 0}, {{0.5f, 0.25f, 0.25f, 1}, 0.7f}},
                                                {{1, 0}, {0, 1}});
        changer = &object.AddComponent<FXColorChanger>();
        changer->m_fxList = {system};
    }
};

TEST_F(FXColorChangerTest, ShiftHueTakesTheTargetsHueAndKeepsEachColoursOwnShade) {
    changer->m_targetColor = {0.1f, 0.1f, 0.9f, 1}; // blue
    changer->ShiftHue();
    // The start colour has value 0.6 and saturation (0.6 - 0.3) / 0.6 = 0.5. With a blue hue, blue
    // becomes 0.6 and the others 0.6 * (1 - 0.5) = 0.3; the target's own saturation and value do
    // not count.
    ExpectColor(system->main.startColor, {0.3f, 0.3f, 0.6f, 0.4f});
    const auto& keys = system->colorOverLifetime.color.colorKeys();
    ASSERT_EQ(keys.size(), 2u);
    ExpectColor(keys[0].color, {0, 0, 1, 1});
    ExpectColor(keys[1].color, {0.25f, 0.25f, 0.5f, 1});
    EXPECT_EQ(keys[1].time, 0.7f);
    ASSERT_EQ(system->colorOverLifetime.color.alphaKeys().size(), 2u);
    EXPECT_EQ(system->colorOverLifetime.color.alphaKeys()[1].alpha, 0);
}

TEST_F(FXColorChangerTest, ChangeColorKeepsTheStartAlphaAndPlayIgnoresIndicesOutsideTheList) {
    changer->ChangeColor({0, 1, 0, 1});
    ExpectColor(system->main.startColor, {0, 1, 0, 0.4f});
    // The list holds one system, so -1 and 1 are the nearest indices outside it.
    changer->Play(-1);
    changer->Play(1);
    EXPECT_FALSE(system->isPlaying());
    changer->Play(0);
    EXPECT_TRUE(system->isPlaying());
}

} // namespace
} // namespace Kestro
