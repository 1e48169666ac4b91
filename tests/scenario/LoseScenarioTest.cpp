/*
 * Drives a level into failure and checks what the player can do next: go back to the main panel or
 * revive on the ice. LoseRun brings a game to the open lose popup and counts the level loads that
 * follow; the tests then tap, press back or wait, and compare the game with where it stood. A
 * return must load the level once, while a revive keeps the loaded level and puts the car back for
 * another pull. Whether ads are on decides which buttons the popup offers.
 */
#include "core/GameConfig.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/effects/FXManager.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/track/IceGroundGenerator.h"
#include "gameplay/track/OutOfMap.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenario/LevelScreensRun.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/level/LeaveGamePopup.h"
#include "ui/meta/MainPanel.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

// The game up to a failed level, counting the level loads and the faded returns that follow.
class LoseRun : public Testing::LevelScreensRun {
public:
    // The first level load is waited for before the handler is added, so it does not count. The
    // handler holds a pointer to this object, which therefore has to stay where it was built.
    LoseRun() {
        WaitForTheLevel();
        m_loads = GameManager::onLevelLoaded.In(run.world()).Add([this] { ++loads; });
    }
    static void EnableAds(bool enabled) { ApplicationManager::config().application.enableAds = enabled; }
    bool PopupOpen() { return losePopup().gameObject().activeSelf(); }
    // Plays the first level to a sunk car and waits for the lose popup. Ads are switched on or off once
    // play has started, so the menus before it stay as a first launch shows them.
    void FailTheLevel(bool ads) {
        StartLevel();
        EnableAds(ads);
        PullWeakly();
        // The game enters this state when the car starts to sink, while it is still where it
        // stopped. That spot is kept for comparing with the place of a revive.
        ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InFinisher; }, 15));
        m_stoppedAt = car().transform().position();
        ASSERT_TRUE(WaitForTheEnd(5));
        ASSERT_TRUE(PopupOpen());
        // Loads up to here belong to the way into the failure; what follows is counted from zero.
        loads = 0;
    }
    // Back on the main panel with the level loaded again, and nothing else in front.
    void ExpectBackOnTheMainPanelWithTheSameLevel() {
        // Each faded return waits on the cover with its own step until the screen is covered.
        std::size_t returns = 0;
        ASSERT_TRUE(run.RunUntil(
            [&] {
                // The count drops again once the screen is covered, so the peak over the frames is
                // kept. Two returns started by a double tap would wait at the same time and show
                // as 2.
                returns = std::max(returns, FXManager::onFadeInFinishedAction.In(run.world()).count());
                return MainPanelShown() && run.LevelReady();
            },
            5));
        // A second return or load could come late; this extra second gives it time to show before
        // the counts are compared.
        run.Seconds(1);
        EXPECT_EQ(returns, 1u) << "one faded return";
        EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<Scene::MainScene::UI::MainPanel>());
        EXPECT_FALSE(PopupOpen());
        EXPECT_FALSE(ui().activePopup);
        EXPECT_EQ(loads, 1) << "the level is loaded once";
        EXPECT_EQ(run.game().currentLevelIndex(), 0);
        EXPECT_EQ(state(), GameState::InMenu);
    }
    // A single switched off collider means the ground no longer holds. With no colliders at all
    // the answer is true.
    bool GroundHolds() {
        for (Engine::Collider* collider : run.level()->m_fakeGround->GetComponents<Engine::Collider>())
            if (!collider->enabled()) return false;
        return true;
    }

    int loads = 0;
    Engine::Vector3 m_stoppedAt{0};

private:
    Engine::Subscription m_loads;
};

// Needs no SetUp: the constructor of LoseRun already waits for the level, and the test framework
// builds a new object for each test.
class LoseScenario : public testing::Test, protected LoseRun {};

TEST_F(LoseScenario, WithoutAdsOnlyTheNextButtonShowsAndItLeadsBackWithNothingChanged) {
    run.datas().setSoftCurrency(120);
    run.datas().setKeyCount(2);
    FailTheLevel(false);
    ASSERT_TRUE(run.RunUntil([&] { return TapPoint(run.world(), "NextButton").has_value(); }, 2));
    for (const char* other : {"RetryButton", "ReviveButton", "LoseNoThanksButton"})
        EXPECT_FALSE(Shown(other)) << other;
    EXPECT_FALSE(TapPoint(run.world(), "HomeButton")) << "the popup covers the HUD";
    ASSERT_TRUE(run.Tap("NextButton"));
    ExpectBackOnTheMainPanelWithTheSameLevel();
    EXPECT_EQ(run.datas().softCurrency(), 120u);
    EXPECT_EQ(run.datas().keyCount(), 2);
    EXPECT_EQ(run.datas().levelProgression(), 0);
    EXPECT_FALSE(run.datas().fakeRVRetryUsed());
}

// Each case leaves the popup its own way, with more than one press, and must still end in a single
// return. Every case gets a new LoseRun, so that neither the load count nor the recorded retry
// carries over from the one before.
TEST(LoseCases, TheWaysBackEachReturnOnceUnderTheFade) {
    struct Case {
        const char* name;
        bool ads;
        bool useRevive;
        std::function<void(LoseRun&)> leave;
        bool retryRecorded;
    };
    const auto tapTwice = [](const char* button) {
        return [button](LoseRun& t) {
            ASSERT_TRUE(t.run.TapWhenShown(button));
            // The result is not checked: the first tap may already have stopped the button from
            // taking another.
            t.run.Tap(button); // a second quick tap
        };
    };
    const auto back = [](LoseRun& t) {
        ASSERT_TRUE(t.run.RunUntil([&] { return TapPoint(t.run.world(), "NextButton").has_value(); }, 2));
        t.PressBack();
        t.PressBack(); // again during the hide
        t.PressBack();
    };
    const auto tapThenBack = [](LoseRun& t) {
        ASSERT_TRUE(t.run.TapWhenShown("NextButton"));
        t.run.Seconds(LoseRun::LosePopup::kNoThanksCloseDelay + 0.1f); // the return is on its way
        t.PressBack();
        t.PressBack();
    };
    // With ads off the popup shows none of the retry, revive and no thanks buttons, so useRevive
    // makes no difference to the first three cases. With ads on, the retry case needs it false to
    // get its button.
    for (const Case& c : {Case{"next tapped twice", false, true, tapTwice("NextButton"), false},
                          Case{"back as no thanks", false, true, back, false},
                          Case{"back during the hide", false, true, tapThenBack, false},
                          Case{"no thanks", true, true, tapTwice("LoseNoThanksButton"), false},
                          Case{"retry", true, false, tapTwice("RetryButton"), true}}) {
        SCOPED_TRACE(c.name);
        LoseRun t;
        t.losePopup().m_useReviveNotRetry = c.useRevive;
        t.FailTheLevel(c.ads);
        c.leave(t);
        t.ExpectBackOnTheMainPanelWithTheSameLevel();
        EXPECT_EQ(t.run.datas().fakeRVRetryUsed(), c.retryRecorded);
        EXPECT_FALSE(t.ui().GetPopup<Scene::MainScene::UI::LeaveGamePopup>()->gameObject().activeSelf());
    }
}

TEST_F(LoseScenario, WithAdsARevivePutsTheCarBackOnTheIceForASecondAttemptThatCanStillWin) {
    FailTheLevel(true);
    EXPECT_LT(car().transform().position().y, 0) << "the car went through the ice";
    EXPECT_FALSE(Shown("NextButton"));
    EXPECT_FALSE(Shown("RetryButton"));
    EXPECT_TRUE(Shown("LoseNoThanksButton"));
    // The window pops in with the buttons after it, and drops away on the revive.
    run.Seconds(1);
    Engine::Animator& animator = *losePopup().m_animator;
    EXPECT_TRUE(animator.IsInState("Show"));
    EXPECT_EQ(losePopup().transform().Find("Window")->GetComponent<Engine::CanvasGroup>()->alpha(), 1);
    EXPECT_TRUE(losePopup().m_btnContainerMove->IsVisible());
    ASSERT_TRUE(run.TapWhenShown("ReviveButton"));
    ASSERT_TRUE(run.RunUntil([&] { return animator.IsInState("Hide"); }, 1));
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InGame; }, 2));
    ASSERT_TRUE(run.RunUntil([&] { return !PopupOpen(); }, 2));
    EXPECT_TRUE(run.datas().fakeRVRetryUsed());

    // Back on the ice where it stopped, held by the ground again, waiting for a new pull.
    const Engine::Vector3 at = car().transform().position();
    EXPECT_NEAR(at.x, m_stoppedAt.x, 0.05);
    EXPECT_NEAR(at.z, m_stoppedAt.z, 0.05);
    EXPECT_GT(at.y, 0);
    // A kinematic body does not answer to gravity or forces, so the car stands still until the new
    // pull.
    EXPECT_TRUE(car().m_rb->isKinematic());
    EXPECT_FALSE(car().sinkActivator->activeSelf());
    EXPECT_TRUE(GroundHolds());
    EXPECT_EQ(run.game().currentVirtualCamera(), run.level()->m_shotVirtualCamera.get());
    run.Seconds(3);
    EXPECT_EQ(state(), GameState::InGame) << "the revived car does not sink again on its own";
    EXPECT_TRUE(TapPoint(run.world(), "HomeButton").has_value());

    PullToWin();
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(run.datas().levelProgression(), 1) << "the second attempt won the level";
    EXPECT_EQ(loads, 0) << "no reload in between";
}

TEST_F(LoseScenario, ASecondSinkAfterAReviveOpensItsHoleInTheIceAroundTheCarAgain) {
    FailTheLevel(true);
    const Engine::Transform& hole = car().sinkActivator->transform();
    const float iceHeight = hole.position().y;
    ASSERT_TRUE(run.TapWhenShown("ReviveButton"));
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InGame && !PopupOpen(); }, 2));
    PullWeakly();
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InFinisher; }, 15));
    // Checked as the sink begins and again a second later: the car goes down meanwhile, and the
    // hole must stay at its height. The distance uses x and z, so the car's depth does not count.
    for (int second = 0; second < 2; ++second) {
        const Engine::Vector3 car = this->car().transform().position(), at = hole.position();
        EXPECT_NEAR(at.y, iceHeight, 0.05) << "on the ice, not where the first sink left it";
        EXPECT_LT(glm::length(Engine::Vector2(at.x - car.x, at.z - car.z)), 0.5) << "around the car";
        run.Seconds(1);
    }
}

TEST_F(LoseScenario, TheIceUnderTheCarWaitsForAReviveHoweverLongThePlayerThinks) {
    const auto pieces = [&] {
        return run.level()->gameObject().GetComponentsInChildren<IceGroundGenerator>().size();
    };
    FailTheLevel(true);
    // Counted after the failure, so pieces that broke away earlier in the run do not matter. Both
    // waits outlast kBreakAwayDelay by 2 seconds, time enough for a piece to go if its countdown
    // were running.
    const std::size_t before = pieces();
    run.Seconds(IceGroundGenerator::kBreakAwayDelay + 2); // the car left its piece when it sank
    EXPECT_EQ(pieces(), before);
    ASSERT_TRUE(run.TapWhenShown("ReviveButton"));
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InGame && !PopupOpen(); }, 2));
    run.Seconds(IceGroundGenerator::kBreakAwayDelay + 2); // back on it, the piece stays
    EXPECT_EQ(pieces(), before);
}

TEST_F(LoseScenario, PastABendTheSecondLaunchGoesAlongTheTrackThere) {
    run.LoadLevel(3); // a bend to the right early on
    StartLevel();
    EnableAds(true);
    const auto* layout = run.level()->GetComponent<TrackLayout>();
    const float bendAt = layout->path.SegmentStartAlong(1), bend = layout->path.SegmentHeading(1);
    // The bend must be clearly more than the 2 degrees allowed at the end, or a launch straight
    // ahead could pass for one along the track. The car is to stop 8 metres past the bend, so at
    // least 10 metres of track have to follow before the arrival zone.
    ASSERT_GT(bend, 5);
    ASSERT_LT(bendAt + 10, layout->arrivalAlong);
    run.PullDown(kFingerStart, run.PullFor(bendAt + 8)); // stops after the bend, short of the zone
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_GT(layout->path.Project(car().transform().position()).x, bendAt);
    ASSERT_TRUE(run.TapWhenShown("ReviveButton"));
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InGame && !PopupOpen(); }, 2));
    EXPECT_NEAR(car().transform().eulerAngles().y, bend, 0.5) << "it faces along the track";

    run.PullDown(kFingerStart, run.PullFor(20)); // straight down, as at the start
    run.Frames(3);
    const Engine::Vector3 velocity = car().m_rb->velocity();
    // A velocity near zero has no usable direction, so there must be real speed first. The heading
    // is taken with x before z, as 0 degrees points along z: a velocity of (1, 0, 1) would read 45
    // degrees, turned towards x.
    ASSERT_GT(glm::length(velocity), 1);
    EXPECT_NEAR(std::atan2(velocity.x, velocity.z) * Engine::Mathf::Rad2Deg, bend, 2);
}

TEST_F(LoseScenario, AReviveDropsTheFailuresStillOnTheirWay) {
    StartLevel();
    EnableAds(true);
    // Down and far to the left: the car leaves the track to the right and crawls in the water.
    run.Pull(kFingerStart, kFingerStart + Engine::Vector2(-0.96f, -0.83f) * run.AimArea());
    car().m_torquePowerDrecreaseBySec = 0; // it never runs out of speed: only the water ends the level
    ASSERT_TRUE(run.RunUntil([&] { return car().velocityFactor == OutOfMap::kSlowFactor; }, 5));
    const auto waters = run.level()->gameObject().GetComponentsInChildren<OutOfMap>();
    ASSERT_GE(waters.size(), 2u);
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InFinisher; }, 2));
    const double sunkAt = Engine::Time::time();
    // As it sinks, the car goes into a second stretch of water, whose own count starts.
    waters.back()->OnTriggerEnter(*car().GetComponent<Engine::BoxCollider>());
    ASSERT_TRUE(WaitForTheEnd());
    // The end comes kFailDelay after the sink began, give or take two frames: the second stretch
    // entered in between neither hastens nor delays it.
    EXPECT_NEAR(Engine::Time::time() - sunkAt, Finisher::kFailDelay, 2.0 / 60);
    ASSERT_TRUE(run.TapWhenShown("ReviveButton"));
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::InGame && !PopupOpen(); }, 2));

    // Put back inside the track's edge, where it left it, at normal speed.
    const auto* layout = run.level()->GetComponent<TrackLayout>();
    ASSERT_NE(layout, nullptr);
    const Engine::Vector3 at = car().transform().position();
    EXPECT_TRUE(layout->path.Contains(at));
    EXPECT_LT(at.z, layout->arrivalAlong) << "not carried on to where it crawled in the water";
    EXPECT_EQ(car().velocityFactor, 1);
    // Both stretches' failures were still counting down; they report nothing now.
    run.Seconds(OutOfMap::kFailDelay);
    EXPECT_EQ(state(), GameState::InGame);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(LoseScenario, TheLevelLoadedAgainShowsItsStartViewAtOnceNotSwingingInFromTheSunkCar) {
    FailTheLevel(false);
    ASSERT_TRUE(run.TapWhenShown("NextButton"));
    ASSERT_TRUE(run.RunUntil([&] { return loads == 1 && run.LevelReady(); }, 5));
    run.Frames(2);
    const Engine::CameraBrain& brain = *Engine::Camera::main()->GetComponent<Engine::CameraBrain>();
    EXPECT_EQ(brain.activeVirtualCamera(), run.level()->m_startVirtualCamera.get());
    // A blend still running would be the swing from the old view; none may be under way two frames
    // after the reload.
    EXPECT_FALSE(brain.isBlending());
}

TEST(LoseMessage, TheLineSaysHowFarTheCarCame) {
    for (const bool nearTheZone : {false, true}) {
        SCOPED_TRACE(nearTheZone ? "stopped just short of the zone" : "a weak pull");
        LoseRun t;
        t.StartLevel();
        LoseRun::EnableAds(false);
        const float zone = t.run.level()->GetComponent<TrackLayout>()->arrivalAlong;
        // Two distances call up the two wordings: a stop about 4 metres before the zone must read
        // as close, a stop about 10 metres out must give the percentage.
        t.run.PullDown(LoseRun::kFingerStart, t.run.PullFor(nearTheZone ? zone - 4 : 10));
        ASSERT_TRUE(t.WaitForTheEnd());
        ASSERT_TRUE(t.run.RunUntil([&] { return TapPoint(t.run.world(), "NextButton").has_value(); }, 3));
        Engine::Text& line =
            *t.losePopup().transform().Find("Window")->Find("Message")->GetComponent<Engine::Text>();
        // Progress is a share, turned into a rounded percentage: 0.124 gives 12, 0.126 gives 13.
        // The popup has to arrive at the same whole number for the texts to agree.
        const int percent = static_cast<int>(std::lround(t.run.level()->progress() * 100));
        if (nearTheZone)
            EXPECT_EQ(line.text(), "So close to the finish!") << percent << "%";
        else
            EXPECT_EQ(line.text(), "You got " + std::to_string(percent) + "% of the way!");
        EXPECT_EQ(line.layout().lineCount, 1) << "the line fits the window without wrapping";
    }
}

TEST(LoseCases, ACarShotOffTheTrackStaysInViewUntilTheLosePopup) {
    // Pulls down and across the screen, as a hasty player aims: the car leaves the ice fast at an angle.
    // The pull is in shares of the slingshot's aim area (x across, y up).
    struct Pull {
        // The start is a point on the screen and the aim is scaled by the aim area: an aim of (0,
        // -1) would be one aim area straight down.
        Engine::Vector2 from, aim;
    };
    const Pull pulls[] = {{{510, 720}, {-1.78f, -1.f}},
                          {{510, 760}, {-1.67f, -1.5f}},
                          {{30, 720}, {1.78f, -1.f}},
                          {{270, 720}, {-0.96f, -0.83f}}};
    for (const Pull& pull : pulls) {
        SCOPED_TRACE(testing::Message() << "pull by " << pull.aim.x << ", " << pull.aim.y);
        LoseRun t;
        t.StartLevel();
        t.run.Pull(pull.from, pull.from + pull.aim * t.run.AimArea());
        const Engine::Camera& camera = *Engine::Camera::main();
        const float w = static_cast<float>(t.run.world().screenWidth());
        const float h = static_cast<float>(t.run.world().screenHeight());
        int framesOutOfView = 0, frames = 0;
        bool leftTheTrack = false;
        const bool shown = t.run.RunUntil(
            [&] {
                // The popup's button ends the watch before the position is tested, so from that
                // frame on the car may be out of view.
                if (TapPoint(t.run.world(), "NextButton")) return true;
                const Engine::Vector3 at = camera.WorldToScreenPoint(t.car().transform().position());
                // A point behind the camera can still project to x and y inside the screen, so the
                // depth is tested too. The edges count as in view.
                const bool inView = at.z > 0 && at.x >= 0 && at.x <= w && at.y >= 0 && at.y <= h;
                // The counter goes up on each frame out of view, but the message comes on the
                // first alone: five such frames give one message with a position here, and a count
                // of 5 at the end.
                if (!inView && framesOutOfView++ == 0)
                    ADD_FAILURE() << "out of view on frame " << frames << " at " << at.x << ", " << at.y;
                leftTheTrack = leftTheTrack || t.car().velocityFactor == OutOfMap::kSlowFactor;
                ++frames;
                return false;
            },
            20);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(leftTheTrack) << "the pull must send the car into the water";
        EXPECT_EQ(framesOutOfView, 0) << "of " << frames << " frames";
    }
}

} // namespace
} // namespace Kestro
