#include "gameplay/input/TapTarget.h"
#include "platform/camera/Camera.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Engine::Vector2;

// A person's way through levels before the menus exist: taps start and continue them.
class LevelFlowScenario : public testing::Test {
protected:
    Testing::GameplayRun run;

    void SetUp() override { ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5)); }
    void Tap(Vector2 at) {
        run.Press(at);
        run.Frames(2);
        run.Release(at);
        run.Frames(2);
    }
    GameState state() { return run.game().gameState(); }
};

TEST_F(LevelFlowScenario, ATapStartsTheLevelAndATapAfterTheEndLoadsTheNextOne) {
    Tap({270, 300});
    EXPECT_EQ(state(), GameState::InGame);
    run.PullDown({270, 720}, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::EndGame; }, 20));
    ASSERT_EQ(run.datas().levelProgression(), 1);

    Tap({270, 300}); // too soon: the steering finger's last touches must not skip the result
    EXPECT_EQ(state(), GameState::EndGame);
    run.Seconds(1.2f);
    Tap({270, 300});
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InMenu && run.LevelReady(); }, 5));
    EXPECT_EQ(run.game().currentLevelIndex(), 1);
}

TEST_F(LevelFlowScenario, TappingTheUpgraderPaysForItWithoutStartingTheLevel) {
    ApplicationManager::AddSoftCurrency(500);
    run.Seconds(1.5f); // the start camera settles and the button has popped up
    Engine::GameObject* upgrader = run.level()->m_fakeUpgrader.get();
    ASSERT_TRUE(upgrader && upgrader->activeInHierarchy());
    const Engine::Vector3 onScreen = Engine::Camera::main()->WorldToScreenPoint(upgrader->transform().position());
    ASSERT_TRUE(InputControllers::TapTarget::AnyUnder({onScreen.x, onScreen.y}));

    Tap({onScreen.x, onScreen.y});
    EXPECT_EQ(run.datas().softCurrency(), 400u);
    EXPECT_FALSE(run.level()->isUpgraderActive());
    EXPECT_EQ(state(), GameState::InMenu);
}

} // namespace
} // namespace Kestro
