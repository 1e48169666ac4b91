/*
 * Checks that a pause freezes a moving car and that the drive then goes on from the same state or
 * is left for the main panel. PauseRun extends the shared level run with the steps that bring a
 * car into motion. Each case builds its own, pauses it, inspects the car and the time scale, and
 * leaves by a button or the back key.
 */
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "scenario/LevelScreensRun.h"
#include "ui/level/PausePopup.h"
#include "ui/meta/MainPanel.h"

#include <functional>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Scene::MainScene::UI::PausePopup;

class PauseRun : public Testing::LevelScreensRun {
public:
    PausePopup& pause() { return *ui().GetPopup<PausePopup>(); }
    bool Paused() { return pause().gameObject().activeSelf(); }
    // A level started and the car driving, well short of its end.
    void Drive() {
        WaitForTheLevel();
        StartLevel();
        run.PullDown(kFingerStart, 0.4f);
        run.Seconds(0.5f);
        // A car at rest would pass the freeze checks without proving anything.
        ASSERT_TRUE(car().m_isDriving && !car().m_isStopped);
    }
};

TEST(PauseCases, TheBackKeyAndALostFocusFreezeTheDriveAndResumeGoesOnFromTheSameState) {
    const std::function<void(PauseRun&)> escape = [](PauseRun& t) { t.PressBack(); };
    const std::function<void(PauseRun&)> lostFocus = [](PauseRun& t) {
        // Focus is lost and given back with a frame after each, so the pause has to outlast the
        // return of focus.
        t.run.world().ApplicationPause(true);
        t.run.Frames(1);
        t.run.world().ApplicationPause(false);
        t.run.Frames(1);
    };
    for (const auto& [name, pauseIt] : {std::pair{"back key", escape}, std::pair{"lost focus", lostFocus}}) {
        SCOPED_TRACE(name);
        PauseRun t;
        t.Drive();
        pauseIt(t);
        ASSERT_TRUE(t.Paused());
        // Read once the pause is on, so the two seconds below are compared with the frozen state.
        const Engine::Vector3 at = t.car().transform().position();
        const Engine::Vector3 velocity = t.car().m_rb->velocity();
        const float wheelSpeed = t.car().MaxAcceleration();
        t.run.Seconds(2);
        EXPECT_EQ(t.car().transform().position(), at) << "the car moved under the pause";
        EXPECT_EQ(t.car().MaxAcceleration(), wheelSpeed);
        EXPECT_EQ(t.state(), GameState::InGame);

        ASSERT_TRUE(t.run.Tap("PauseResumeButton"));
        EXPECT_FALSE(t.Paused());
        EXPECT_EQ(Engine::Time::timeScale(), 1);
        // The speed has a tolerance because the car may already have driven on a little when the
        // tap returns.
        EXPECT_NEAR(glm::length(t.car().m_rb->velocity()), glm::length(velocity), 0.5f)
            << "it goes on as it was";
        t.run.Seconds(0.5f);
        EXPECT_GT(t.car().transform().position().z, at.z + 1);
    }
}

TEST(PauseCases, HomeLeavesForTheMainPanelWithTheSameLevelAndTheBackKeyResumes) {
    PauseRun t;
    t.Drive();
    t.PressBack();
    ASSERT_TRUE(t.Paused());
    t.PressBack(); // the back key closes the pause as RESUME does
    EXPECT_FALSE(t.Paused());
    EXPECT_EQ(Engine::Time::timeScale(), 1);

    t.PressBack();
    ASSERT_TRUE(t.Paused());
    ASSERT_TRUE(t.run.Tap("PauseHomeButton"));
    ASSERT_TRUE(t.run.RunUntil([&] { return t.MainPanelShown() && t.run.LevelReady(); }, 5));
    EXPECT_EQ(t.ui().currentPanel.get(), t.ui().GetPanel<Scene::MainScene::UI::MainPanel>());
    // Leaving through the pause does not count as progress: both values stay at 0.
    EXPECT_EQ(t.run.game().currentLevelIndex(), 0);
    EXPECT_EQ(t.run.datas().levelProgression(), 0);
    EXPECT_EQ(t.state(), GameState::InMenu);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_FALSE(t.Paused());
}

} // namespace
} // namespace Kestro
