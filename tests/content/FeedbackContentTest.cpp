/*
 * Checks the feedback the player gets from effects: haptic impulses and particle bursts, with the
 * vibration setting on and off. The fixture builds a world with the application and effects
 * managers, and the tests create objects in it, advance time and read the haptics record. That
 * record is shared by the whole process, so it is cleared around each test.
 */
#include "content/Prefabs.h"
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "data/TestContent.h"
#include "gameplay/effects/FXManager.h"
#include "gameplay/effects/FeedbackOnSpawn.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Haptics.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

constexpr double kFrame = 1.0 / 60;

class FeedbackContentTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;

    void SetUp() override {
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.CreateGameObject("FX").AddComponent<FXManager>();
        // Time runs before the record is cleared, so an impulse asked for during start-up would
        // not be counted by a test.
        TestSupport::AdvanceSeconds(world, 0.1);
        Engine::Haptics::SetEnabled(true);
        Engine::Haptics::ClearRecord();
    }
    void TearDown() override { Engine::Haptics::ClearRecord(); }
};

TEST_F(FeedbackContentTest, AnIceBurstAsksForAnImpulseUnlessVibrationIsOff) {
    Engine::Instantiate(Content::IceExplosionPrefab());
    TestSupport::AdvanceSeconds(world, kFrame);
    ASSERT_EQ(Engine::Haptics::recorded().size(), 1u);
    EXPECT_EQ(Engine::Haptics::recorded()[0], Engine::HapticType::MediumImpact);
    content.datas->setIsVibrationActive(false);
    Engine::Instantiate(Content::IceExplosionPrefab());
    TestSupport::AdvanceSeconds(world, kFrame);
    // The record accumulates, so a count still at 1 means the second burst added nothing.
    EXPECT_EQ(Engine::Haptics::recorded().size(), 1u);
}

TEST_F(FeedbackContentTest, APickupLeavesItsBurstPlayingBehindAndHonoursTheVibrationSetting) {
    Engine::GameObject& level = world.CreateGameObject("Level");
    Engine::GameObject& coinObject = world.CreateGameObject("Coin", &level.transform());
    coinObject.transform().setPosition({1, 0.5f, 20});
    auto& coin = coinObject.AddComponent<CollectibleSoftCurrency>();
    Engine::ParticleSystem& burst = Content::AddPickupBurst(coinObject);
    coin.m_collisionPS = &burst;
    // Tells whether the particle system still exists after the pickup, which the plain reference
    // burst cannot do.
    const Engine::Ref<Engine::ParticleSystem> burstRef = &burst;
    Engine::GameObject& car = world.CreateGameObject("Car");
    car.setTag("Player");
    auto& body = car.AddComponent<Engine::SphereCollider>();
    TestSupport::AdvanceSeconds(world, kFrame);
    EXPECT_FALSE(burst.isPlaying());

    content.datas->setIsVibrationActive(false);
    // Calls the handler by hand, so the car need not touch the coin, which stands at z = 20.
    coin.OnTriggerEnter(body);
    // Past the pickup's delayed report, within the shortest particle life, whatever the random draws.
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_TRUE(Engine::Haptics::recorded().empty());
    // Fatal, since the lines below use burst and it must not be touched once destroyed.
    ASSERT_TRUE(burstRef) << "the burst outlives the pickup";
    // The burst has moved from the coin to the coin's parent, and the next check shows that it
    // kept its place along the track.
    EXPECT_EQ(burst.transform().parent(), &level.transform());
    EXPECT_NEAR(burst.transform().position().z, 20, 1e-4);
    EXPECT_TRUE(burst.IsAlive());
    TestSupport::AdvanceSeconds(world, 3.0);
    // By now 3.2 seconds have passed since the pickup, and the burst must have been removed
    // without any call from the test.
    EXPECT_FALSE(burstRef) << "and then goes";
}

} // namespace
} // namespace Kestro
