/*
 * Plays the two tutorial lessons through real touches: the pull hint on the first level, and the
 * slide lesson that slows time ahead of the first obstacle on the car's line. TutorialRun adds the
 * probes the tests need, reading a hint's visibility, the car's place on the track and the flag in
 * the save file. The second test joins two games through that file: the first learns the lesson
 * and leaves its save in a temporary directory, and the second starts on a copy of it.
 */
#include "data/TestContent.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "scenario/LevelScreensRun.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/level/TutorialHints.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace Kestro {
namespace {

using Scene::MainScene::UI::TutorialHints;

// The game of a newcomer, or of the same player started again on the files an earlier run left.
class TutorialRun : public Testing::LevelScreensRun {
public:
    TutorialHints& tutorial() { return *panel().GetComponent<TutorialHints>(); }
    // Asks for nearly full opacity as well as an active object, so a hint that is still fading in
    // or already fading out counts as not up.
    bool Up(const Engine::Ref<UI::MoveAndFadeRect>& hint) {
        return hint->gameObject().activeInHierarchy() && hint->m_canvasGroup->alpha() > 0.9f;
    }
    // The car's world position is brought into the level's space before it is projected on the
    // path; x is the distance along it, comparable with what FirstPlaceToSteer returns.
    float CarAlong() {
        const auto* layout = run.level()->GetComponent<TrackLayout>();
        return layout->path
            .Project(run.level()->transform().InverseTransformPoint(car().transform().position()))
            .x;
    }
    bool SavedAsTaught() {
        // A file that does not exist yet reads as empty and gives false, so this can be polled
        // until the save appears. The search is for exact text, with no space after the colon.
        std::ifstream file(run.dataDir() / "product.sav", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str().find("\"haveCompleteTutorial\":true") != std::string::npos;
    }
    void SlideSideways() {
        run.Press({270, 500});
        run.Frames(1);
        for (int i = 1; i <= 6; ++i) {
            // Six steps of 12 pixels, one a frame, take the finger from 270 to 342, which is where
            // it is then released, so the release adds no jump.
            run.Move({270.f + 12 * i, 500});
            run.Frames(1);
        }
        run.Release({342, 500});
        run.Frames(1);
    }
};

// A run started again on the save an earlier run left in `kept`.
std::function<void(Engine::AppOptions&)> StartedAgainOn(const std::filesystem::path& kept) {
    // The path is captured by value because the callback outlives this call. copy_file throws if
    // the source is missing or the target already exists.
    return [kept](Engine::AppOptions& options) {
        std::filesystem::copy_file(kept / "product.sav",
                                   std::filesystem::path(options.dataDir) / "product.sav");
    };
}

TEST(TutorialCases, TheFirstLevelShowsHowToPullWithinASecondAndTheLaunchTakesItAway) {
    TutorialRun t;
    t.WaitForTheLevel();
    t.StartLevel();
    const double startedAt = Engine::Time::unscaledTime();
    ASSERT_TRUE(t.run.RunUntil([&] { return t.Up(t.tutorial().m_pullHint); }, 1)) << "not up within a second";
    EXPECT_LE(Engine::Time::unscaledTime() - startedAt, 1.0);
    EXPECT_FALSE(t.Up(t.panel().m_tutorialFade)) << "the HUD's own hint does not say it twice";
    t.PullToWin();
    t.run.Seconds(0.6f);
    EXPECT_FALSE(t.Up(t.tutorial().m_pullHint));
}

TEST(TutorialCases, TheFirstObstacleOnTheLineSlowsTimeForTheSlideLessonOnceAndForGood) {
    // Declared outside the inner block so that the copied save outlives the first game.
    Testing::TempDirectory kept;
    {
        TutorialRun t;
        t.WaitForTheLevel();
        t.run.LoadLevel(2); // an igloo on the line of a straight pull
        const std::optional<float> steerAt = TutorialHints::FirstPlaceToSteer(*t.run.level());
        ASSERT_TRUE(steerAt);
        t.StartLevel();
        t.run.PullDown(Testing::LevelScreensRun::kFingerStart, t.run.PullFor(60));
        ASSERT_TRUE(t.run.RunUntil([&] { return t.tutorial().step() == TutorialHints::Step::Slide; }, 10));
        EXPECT_LT(t.CarAlong(), *steerAt) << "shown before the car gets there";
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), TutorialHints::kSlowTimeScale);
        EXPECT_TRUE(t.Up(t.tutorial().m_slideHint));
        t.run.Frames(20); // it waits for the player
        EXPECT_EQ(t.tutorial().step(), TutorialHints::Step::Slide);

        t.SlideSideways();
        EXPECT_EQ(t.tutorial().step(), TutorialHints::Step::Off);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
        EXPECT_TRUE(t.run.datas().haveCompleteTutorial());
        EXPECT_TRUE(t.run.RunUntil([&] { return t.SavedAsTaught(); }, 1)) << "on disk within a second";
        t.run.Seconds(0.5f);
        EXPECT_FALSE(t.Up(t.tutorial().m_slideHint));
        std::filesystem::copy_file(t.run.dataDir() / "product.sav", kept.path() / "product.sav");
    }

    // Started again on the same save: the same level drives at full speed with no lesson.
    Testing::GameplayRun again(1, StartedAgainOn(kept.path()));
    ASSERT_TRUE(again.RunUntil([&] { return again.LevelReady(); }, 5));
    again.LoadLevel(2);
    ASSERT_TRUE(again.StartLevel());
    const TutorialHints& tutorial = *again.world().FindObjectOfType<TutorialHints>();
    again.PullDown(Testing::LevelScreensRun::kFingerStart, again.PullFor(60));
    bool slowed = false;
    again.RunUntil(
        [&] {
            // Keeps the answer once it turns true, so a slowdown that starts and ends during the
            // drive is still caught. The state test below merely ends the watch when the drive is
            // over, hence the unused result of RunUntil.
            slowed = slowed || Engine::Time::timeScale() != 1 || tutorial.step() != TutorialHints::Step::Off;
            return again.game().gameState() != GameState::InGame;
        },
        10);
    EXPECT_FALSE(slowed) << "taught once is taught for good";
}

} // namespace
} // namespace Kestro
