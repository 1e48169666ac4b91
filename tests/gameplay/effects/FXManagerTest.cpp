/*
 * Drives a screen fade and haptic impulses through a simulated world, then reads the results from
 * an image, from two events and from the haptics record. The fixture creates the application
 * manager first, then a canvas with the fade image, then the component under test, and steps the
 * world by 0.1 seconds so that a test begins after start-up. From there a test calls the
 * component, advances the world by a chosen time and checks the state. The haptics switch and
 * record are reached through static calls and outlive a single test, so they are reset both before
 * and after each one.
 */
#include "gameplay/effects/FXManager.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "data/TestContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

constexpr double kFrame = 1.0 / 60;
const Engine::Color kClear{1, 1, 1, 0};
const Engine::Color kCover{0, 0, 0, 1};

class FXManagerTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;
    Engine::Image* fade = nullptr;
    FXManager* manager = nullptr;

    void SetUp() override {
        // The advance times in the tests are picked around this half second, so a change here
        // moves the point at which their checks hold.
        content.config->ui.fadeTransitionDuration = 0.5f;
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        Engine::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& image = world.CreateGameObject("Fade", &canvas.transform());
        fade = &image.AddComponent<Engine::Image>();
        // Opaque white is neither of the two fade colours, so the clear colour seen by the first
        // test has to come from the manager.
        fade->setColor(Engine::Color::White());
        // The order of the colours matters: a finished fade-out is expected to rest on the first
        // and a finished fade-in on the second.
        manager = &world.CreateGameObject("FX").AddComponent<FXManager>(fade, std::vector{kClear, kCover});
        TestSupport::AdvanceSeconds(world, 0.1); // past the application manager's start-up
        Engine::Haptics::SetEnabled(true);
        Engine::Haptics::ClearRecord();
    }
    void TearDown() override {
        Engine::Haptics::SetEnabled(true);
        Engine::Haptics::ClearRecord();
    }
    bool fadeShown() const { return fade->gameObject().activeSelf(); }
};

TEST_F(FXManagerTest, TheFadeRestsClearAndHiddenAndASecondManagerRemovesItself) {
    EXPECT_FALSE(fadeShown());
    EXPECT_EQ(fade->color(), kClear);
    EXPECT_EQ(FXManager::Instance(), manager);
    Engine::GameObject& second = world.CreateGameObject("FX2");
    second.AddComponent<FXManager>();
    // The reference turns false once its object is destroyed, so it can be checked after the frame
    // in which the plain reference stops being usable.
    const Engine::Ref<Engine::GameObject> secondRef = &second;
    TestSupport::AdvanceSeconds(world, kFrame);
    EXPECT_EQ(FXManager::Instance(), manager);
    EXPECT_FALSE(secondRef);
}

TEST_F(FXManagerTest, FadeInWaitsItsDelayCoversAndFadeOutClearsEachCallbackOnce) {
    int inCalls = 0;
    int outCalls = 0;
    int laterInCalls = 0;
    FXManager::onFadeInFinishedAction.In(world).AddUnowned([&] {
        ++inCalls;
        // Registered during the raise: kept for the next fade-in.
        FXManager::onFadeInFinishedAction.In(world).AddUnowned([&] { ++laterInCalls; });
    });
    FXManager::onFadeOutFinishedAction.In(world).AddUnowned([&] { ++outCalls; });

    // With a delay of 0.3 s and a fade of 0.5 s the cover is complete at about 0.8 s. The checks
    // fall at 0.25 s (still in the delay), 0.55 s (half way) and 0.85 s (done).
    manager->FadeIn(0.3f);
    EXPECT_TRUE(fadeShown());
    TestSupport::AdvanceSeconds(world, 0.25);
    EXPECT_EQ(fade->color().a, 0) << "the delay keeps the screen clear";
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_GT(fade->color().a, 0);
    EXPECT_LT(fade->color().a, 1);
    EXPECT_EQ(inCalls, 0);
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_EQ(fade->color(), kCover);
    EXPECT_EQ(inCalls, 1);
    EXPECT_EQ(laterInCalls, 0);

    // No delay is passed, so 0.4 s is still inside the half-second fade and 0.55 s is past it. The
    // image object must stay active until the very end, or the fade would vanish early.
    manager->FadeOut();
    TestSupport::AdvanceSeconds(world, 0.4);
    EXPECT_TRUE(fadeShown());
    EXPECT_EQ(outCalls, 0);
    TestSupport::AdvanceSeconds(world, 0.15);
    EXPECT_FALSE(fadeShown());
    EXPECT_EQ(fade->color(), kClear);
    EXPECT_EQ(outCalls, 1);

    // A second full cycle shows which callbacks survived the first: the two outer ones stay at one
    // call, while the one registered during the first raise now gets its only call.
    manager->FadeIn(0);
    TestSupport::AdvanceSeconds(world, 0.55);
    manager->FadeOut();
    TestSupport::AdvanceSeconds(world, 0.55);
    EXPECT_EQ(inCalls, 1);
    EXPECT_EQ(laterInCalls, 1);
    EXPECT_EQ(outCalls, 1) << "a one-shot callback is gone after its fade";
}

TEST_F(FXManagerTest, AFadeOutStartedWhenTheScreenIsCoveredClearsItAgain) {
    int outCalls = 0;
    // The fade-out starts from inside the event that ends the fade-in, so the ending of the first
    // fade must not wipe out the second. At 0.55 s the fade-out has just begun and the image is
    // still shown; at 1.1 s both are over.
    FXManager::onFadeInFinishedAction.In(world).AddUnowned([&] { manager->FadeOut(); });
    FXManager::onFadeOutFinishedAction.In(world).AddUnowned([&] { ++outCalls; });
    manager->FadeIn(0);
    TestSupport::AdvanceSeconds(world, 0.55);
    EXPECT_TRUE(fadeShown());
    TestSupport::AdvanceSeconds(world, 0.55);
    EXPECT_FALSE(fadeShown());
    EXPECT_EQ(fade->color(), kClear);
    EXPECT_EQ(outCalls, 1);
}

TEST_F(FXManagerTest, TheFadeLastsTheConfiguredTransition) {
    // Set after the manager was created and started, so the test passes only if the duration is
    // read later than that. At 0.8 s a half-second fade would already have reported its end; at
    // 1.1 s the full second is over.
    content.config->ui.fadeTransitionDuration = 1.0f;
    int inCalls = 0;
    FXManager::onFadeInFinishedAction.In(world).AddUnowned([&] { ++inCalls; });
    manager->FadeIn(0);
    TestSupport::AdvanceSeconds(world, 0.8);
    EXPECT_EQ(inCalls, 0);
    TestSupport::AdvanceSeconds(world, 0.3);
    EXPECT_EQ(inCalls, 1);
}

// Counts the impulses of one throttled call every frame over `seconds`.
std::size_t ImpulsesOver(Engine::World& world, FXManager& manager, double seconds) {
    // Earlier calls may have left impulses in the record, so the result is the growth of the
    // record and not its size.
    const std::size_t before = Engine::Haptics::recorded().size();
    // The small margin keeps rounding in the summed steps from adding a frame. For a length of
    // exactly one frame the loop runs once, at t = 0.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
        manager.LaunchVibrationOnUpdate(Engine::HapticType::LightImpact);
        world.Frame(kFrame);
    }
    return Engine::Haptics::recorded().size() - before;
}

TEST_F(FXManagerTest, ThrottledHapticsPlayOncePerTickAndAtOnceAfterAPause) {
    world.Frame(kFrame); // the throttle adds the last frame's time
    EXPECT_EQ(ImpulsesOver(world, *manager, 0.45), 0u) << "the first stream waits one tick";
    // Both calls form one stream of 1.85 s with three impulses. A tick of half a second would fit:
    // 0.5, 1.0 and 1.5 lie inside, 2.0 does not.
    EXPECT_EQ(ImpulsesOver(world, *manager, 1.4), 3u);
    // No call is made during this time, so the reset timer can run out. That is what lets the next
    // single-frame stream play on its first call, where the very first stream stayed silent for
    // 0.45 s.
    TestSupport::AdvanceSeconds(world, 1.1);
    EXPECT_EQ(manager->currentVibrationResetTimer(), 0);
    EXPECT_EQ(ImpulsesOver(world, *manager, kFrame), 1u) << "after a full reset time it plays at once";
    EXPECT_EQ(Engine::Haptics::recorded().back(), Engine::HapticType::LightImpact);

    // The direct call is checked without a frame in between, so it has to bypass the throttle even
    // though an impulse was played a frame ago.
    manager->LaunchVibration(Engine::HapticType::Success);
    EXPECT_EQ(Engine::Haptics::recorded().back(), Engine::HapticType::Success);
}

TEST_F(FXManagerTest, WithVibrationOffNothingPlaysAndTheThrottleStandsStill) {
    content.datas->setIsVibrationActive(false);
    // Kept for comparison, so that the check holds whatever value the throttle starts from.
    const float spam = manager->currentVibrationSpamTime();
    // Two seconds are enough for a silent result to mean something: with vibration on, 1.85 s gave
    // three impulses in the test above.
    EXPECT_EQ(ImpulsesOver(world, *manager, 2.0), 0u);
    manager->LaunchVibration(Engine::HapticType::Failure);
    manager->LaunchVibrationOnPhysicsStep(Engine::HapticType::Failure);
    EXPECT_TRUE(Engine::Haptics::recorded().empty());
    EXPECT_EQ(manager->currentVibrationSpamTime(), spam);
    EXPECT_EQ(manager->currentVibrationResetTimer(), 0);
}

} // namespace
} // namespace Kestro
