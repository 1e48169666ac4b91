/*
 * Plays levels through their real screens and compares the HUD with the save data, the level and
 * the events behind it. Tests with several cases build a new LevelScreensRun for each one, while
 * single stories use a fixture that has already waited for the level. Saved values go in first,
 * then the start button is tapped, and the strength of the pull decides between winning and
 * sinking. The test itself steps the game's time, so animations get a stated time to finish before
 * anything is compared.
 */
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/duel/Duel.h"
#include "gameplay/track/Arrival.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/LevelScreensRun.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/KeyPop.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/level/LeaveGamePopup.h"
#include "ui/level/LevelGaugeProgression.h"
#include "ui/level/PausePopup.h"
#include "ui/level/SlimHud.h"
#include "ui/meta/MainPanel.h"

#include <gtest/gtest.h>
#include <limits>

namespace Kestro {
namespace {

using Testing::LevelScreensRun;
using GamePanel = LevelScreensRun::GamePanel;

// A slot's fill is read from the scale of its image: 0 is an empty slot, 1 a filled one. `at`
// throws for a slot outside the row.
float KeyScale(LevelScreensRun& game, int slot) {
    return game.panel().m_hudKeys.at(static_cast<std::size_t>(slot))->m_keyImg->localScale().x;
}

std::vector<float> KeyScales(LevelScreensRun& game) {
    std::vector<float> scales;
    for (int i = 0; i < GamePanel::kMaxHeldKeys; ++i)
        scales.push_back(KeyScale(game, i));
    return scales;
}

// Each test gets a fresh game from here and calls its helpers as its own. If the level is not
// ready within 5 seconds, the fatal failure in SetUp keeps the test body from running.
class LevelHudScenario : public testing::Test, protected LevelScreensRun {
protected:
    void SetUp() override { WaitForTheLevel(); }
};

TEST(LevelHudCases, TheHudShowsTheLevelNumberAndTheKeysAlreadyHeld) {
    struct Case {
        int levelsDone;
        int held;
        const char* text;
        std::vector<float> keys;
    };
    // The number shown is the count of levels done plus one. For the largest int that is
    // 2147483648, which does not fit an int, so the one has to be added in a wider type.
    constexpr int kLargest = std::numeric_limits<int>::max();
    for (const Case& c :
         {Case{0, 0, "LEVEL 1", {0, 0, 0}}, Case{4, 2, "LEVEL 5", {1, 1, 0}},
          Case{11, 3, "LEVEL 12", {1, 1, 1}}, Case{kLargest, 0, "LEVEL 2147483648", {0, 0, 0}}}) {
        SCOPED_TRACE(c.text);
        LevelScreensRun game;
        game.WaitForTheLevel();
        game.run.datas().setTotalLevelDoneCount(c.levelsDone);
        game.run.datas().setKeyCount(c.held);
        game.StartLevel();
        game.run.Seconds(0.5f);
        EXPECT_EQ(game.panel().m_levelText->text(), c.text);
        EXPECT_EQ(KeyScales(game), c.keys);
        EXPECT_TRUE(game.panel().m_keyContainerMoveAndFade->IsVisible());
        EXPECT_TRUE(TapPoint(game.run.world(), "HomeButton").has_value()) << "the home button takes taps";
    }
}

// One key is held, so the pickup belongs in slot 1, the second of the row. With the row hidden,
// the row has to come back first, and the expected wait is kKeyRowShowWait in place of
// kKeyShowWait.
TEST(LevelHudCases, APickedUpKeyAppearsInTheNextSlotOnceTheRowIsThere) {
    struct Case {
        bool rowShown;
        float wait;
    };
    for (const Case& c : {Case{true, GamePanel::kKeyShowWait}, Case{false, GamePanel::kKeyRowShowWait}}) {
        SCOPED_TRACE(c.rowShown ? "row on screen" : "row hidden");
        LevelScreensRun game;
        game.WaitForTheLevel();
        game.run.datas().setKeyCount(1);
        game.run.LoadLevel(1); // a key on the line of a straight pull
        game.StartLevel();
        game.run.Seconds(0.5f);
        if (!c.rowShown) game.panel().m_keyContainerMoveAndFade->SetVisible(false, true);
        double reportedAt = -1;
        Engine::Subscription id = CollectibleKey::onKeyCollected.In(game.run.world()).Add([&] {
            reportedAt = Engine::Time::time();
        });
        game.run.PullDown(LevelScreensRun::kFingerStart, 0.45f);
        ASSERT_TRUE(game.run.RunUntil([&] { return reportedAt >= 0; }, 15));
        id.Reset();
        EXPECT_EQ(KeyScale(game, 1), 0);
        ASSERT_TRUE(game.run.RunUntil([&] { return KeyScale(game, 1) > 0; }, 2));
        // Time advances in whole frames, so the key may appear a frame off; the allowance is one
        // and a half frames of 1/60 s, which is 0.025 s.
        EXPECT_NEAR(Engine::Time::time() - reportedAt, c.wait, 1.5 / 60);
        EXPECT_TRUE(game.panel().m_keyContainerMoveAndFade->IsVisible());
        game.run.Seconds(1.2f);
        EXPECT_EQ(KeyScales(game), (std::vector<float>{1, 1, 0}));
    }
}

// A win banks held plus collected keys with a ceiling of 3: 2 held and 2 collected give 3, not 4.
// A failure leaves the held count alone even though a key was collected. The case with the largest
// int held must also end at 3, where a plain int addition would overflow.
TEST(LevelHudCases, AWinBanksTheKeysOfTheLevelUpToThreeAndAFailureKeepsOnlyTheHeldOnes) {
    struct Case {
        int held;
        int extraKeys; // besides the level's own key on the line of the pull
        bool win;
        int banked;
    };
    for (const Case& c : {Case{0, 0, true, 1}, Case{2, 1, true, 3}, Case{2, 0, true, 3}, Case{3, 0, true, 3},
                          Case{2, 1, false, 2}, Case{std::numeric_limits<int>::max(), 0, true, 3}}) {
        SCOPED_TRACE(testing::Message() << c.held << " held, " << c.extraKeys + 1 << " on the track");
        LevelScreensRun game;
        game.WaitForTheLevel();
        game.run.datas().setKeyCount(c.held);
        game.run.LoadLevel(1);
        // The extra key has to lie where the car passes: 3 metres out for the failing pull, which
        // is measured for 10, and 30 metres out for the winning one.
        if (c.extraKeys > 0) game.AddKeyOnTheLine(c.win ? 30.f : 3.f);
        game.StartLevel();
        int pickedUp = 0;
        Engine::Subscription id =
            CollectibleKey::onKeyCollected.In(game.run.world()).Add([&] { ++pickedUp; });
        game.run.PullDown(LevelScreensRun::kFingerStart, c.win ? 0.45f : game.run.PullFor(10));
        ASSERT_TRUE(game.WaitForTheEnd());
        game.run.Seconds(0.5f);
        id.Reset();
        // Confirms that the pull met the keys the case counts on. The failing car gets the extra
        // key but stops before the level's own, so it collects 1 where a winner with an extra key
        // collects 2.
        ASSERT_EQ(pickedUp, c.win ? c.extraKeys + 1 : c.extraKeys);
        EXPECT_EQ(game.run.level()->keyCollected(), pickedUp);
        EXPECT_EQ(game.run.datas().levelProgression(), c.win ? 2 : 1);
        EXPECT_EQ(game.run.datas().keyCount(), c.banked);
    }
}

TEST_F(LevelHudScenario, WithThreeKeysHeldAPickupHasNoSlotLeftToFill) {
    run.datas().setKeyCount(3);
    run.LoadLevel(1);
    StartLevel();
    bool reported = false;
    Engine::Subscription id = CollectibleKey::onKeyCollected.In(run.world()).Add([&] { reported = true; });
    run.PullDown(kFingerStart, 0.45f);
    ASSERT_TRUE(run.RunUntil([&] { return reported; }, 15));
    id.Reset();
    run.Seconds(1.5f);
    EXPECT_EQ(KeyScales(*this), (std::vector<float>{1, 1, 1}));
}

// The gauge and the marker are two views of the same progress: from start to goal the fill goes
// from 0 to 1, and the marker from half its travel left of its zero position to half its travel
// right of it.
TEST_F(LevelHudScenario, TheBarStaysAtTheStartWhileAimingThenFollowsTheCarToTheGoal) {
    StartLevel();
    std::vector<float> reports;
    Engine::Subscription id =
        Level::onDistanceUpdate.In(run.world()).Add([&](float p) { reports.push_back(p); });
    run.Seconds(1);
    EXPECT_TRUE(reports.empty()) << "nothing to measure before the shot";
    Engine::Image& fill = *panel().m_levelGaugeProgression->m_gaugeImg;
    Engine::RectTransform& marker = panel().m_carIndicator->rectTransform();
    EXPECT_EQ(fill.fillAmount(), 0);
    EXPECT_EQ(marker.anchoredPosition().x, -GamePanel::kCarIndicatorTravel / 2);
    PullToWin();
    ASSERT_TRUE(WaitForTheEnd());
    id.Reset();
    ASSERT_FALSE(reports.empty());
    for (float p : reports) {
        // A NaN could slip through the order check below, since every less-than comparison with it
        // is false, so each report is first tested for being finite.
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_LE(p, 1);
    }
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 1) << "the car reached the goal";
    EXPECT_EQ(fill.fillAmount(), 1);
    EXPECT_FLOAT_EQ(marker.anchoredPosition().x, GamePanel::kCarIndicatorTravel / 2);
}

TEST_F(LevelHudScenario, TheCoinCounterCountsTheCoinsOfTheLevel) {
    StartLevel();
    run.Seconds(0.5f);
    Engine::Text& amount = *panel().m_currencyCounter->m_counterTextArray.front();
    EXPECT_EQ(amount.text(), "0");
    PullToWin();
    ASSERT_TRUE(WaitForTheEnd());
    run.Seconds(2);
    ASSERT_GT(run.level()->softCurrencyCollected(), 0);
    EXPECT_EQ(amount.text(), std::to_string(run.level()->softCurrencyCollected()));
}

// No frame runs between Close and the checks, so the refusal has to begin with the call itself and
// not with the end of the animation. Reopening after 0.2 s catches the hide still going: what is
// left of it must not turn the shown panel off again.
TEST_F(LevelHudScenario, TheHudRefusesTapsFromTheStartOfItsHideAndTakesThemAgainWhenShown) {
    StartLevel();
    run.Seconds(0.5f);
    ASSERT_TRUE(TapPoint(run.world(), "HomeButton").has_value());
    panel().Close(); // as a handover to the next screen does
    EXPECT_FALSE(TapPoint(run.world(), "HomeButton").has_value());
    EXPECT_FALSE(panel().CanClick());
    run.Seconds(0.2f);
    ui().OpenPanel<GamePanel>(); // shown again before its hide ended
    run.Seconds(0.5f);
    EXPECT_TRUE(TapPoint(run.world(), "HomeButton").has_value());
}

// Going home reloads the level but does not finish it: the coins, the keys and the level index
// must come out as they went in. The subscription starts after the first load, so the one load
// counted is the one under the fade.
TEST_F(LevelHudScenario, TheHomeButtonLeadsBackToTheMainPanelWithTheSameLevelUnderTheFade) {
    run.datas().setSoftCurrency(70);
    run.datas().setKeyCount(1);
    StartLevel();
    run.Seconds(0.5f);
    int loads = 0;
    Engine::Subscription id = GameManager::onLevelLoaded.In(run.world()).Add([&] { ++loads; });
    GoHome();
    id.Reset();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(state(), GameState::InMenu);
    EXPECT_EQ(run.game().currentLevelIndex(), 0);
    EXPECT_EQ(run.datas().softCurrency(), 70u);
    EXPECT_EQ(run.datas().keyCount(), 1);
    EXPECT_FALSE(panel().gameObject().activeSelf());
}

TEST_F(LevelHudScenario, OnceLaunchedTheHudKeepsToASlimTopLineAndComesBackForTheNextAim) {
    const auto& slim = *panel().GetComponent<Scene::MainScene::UI::SlimHud>();
    StartLevel();
    run.Seconds(0.6f);
    EXPECT_TRUE(slim.m_versus->IsVisible());
    PullWeakly();
    run.Seconds(0.6f);
    EXPECT_TRUE(slim.slim());
    EXPECT_FALSE(slim.m_versus->IsVisible()) << "the banner folds away";
    EXPECT_NEAR(slim.m_keyRow->localScale().x, Scene::MainScene::UI::SlimHud::kKeyScale, 1e-3);
    ASSERT_TRUE(WaitForTheEnd());
    GameManager::onRevive.In(run.world()).Invoke(); // aiming again
    run.Seconds(0.6f);
    EXPECT_TRUE(slim.m_versus->IsVisible());
    EXPECT_NEAR(slim.m_keyRow->localScale().x, 1, 1e-3);
}

TEST_F(LevelHudScenario, TheBackKeyDuringPlayPausesAndNeverAsksToLeaveTheGame) {
    StartLevel();
    run.Seconds(0.5f);
    PressBack();
    EXPECT_FALSE(panel().leftForHome()) << "the level is paused, not given up";
    EXPECT_TRUE(ui().GetPopup<Scene::MainScene::UI::PausePopup>()->gameObject().activeSelf());
    PressBack(); // again: the pause closes
    EXPECT_FALSE(ui().GetPopup<Scene::MainScene::UI::PausePopup>()->gameObject().activeSelf());
    EXPECT_FALSE(ui().GetPopup<Scene::MainScene::UI::LeaveGamePopup>()->gameObject().activeSelf());
    EXPECT_EQ(state(), GameState::InGame);
    EXPECT_EQ(ui().currentPanel.get(), &panel());
}

TEST_F(LevelHudScenario, AWinThatComesAfterTheHomePressOpensNothingOverTheMainPanel) {
    run.datas().setKeyCount(1);
    run.LoadLevel(1);
    StartLevel();
    const std::uint64_t balance = run.datas().softCurrency();
    run.PullDown(kFingerStart, 0.45f);
    // Pressed while the car turns round in the arrival zone: the win comes under the fade.
    const float arrival = run.level()->GetComponent<TrackLayout>()->arrivalAlong;
    ASSERT_TRUE(run.RunUntil([&] { return car().transform().position().z >= arrival; }, 15));
    // Stops 0.3 s before the turn is over: the car is inside the zone but the win has not come
    // yet, which the next line confirms.
    run.Seconds(Arrival::kTurnSeconds - 0.3f);
    ASSERT_EQ(state(), GameState::InGame);
    ASSERT_TRUE(run.Tap("HomeButton"));
    ASSERT_TRUE(WaitForTheEnd(3)) << "the car still wins under the cover";
    // Keys and reward are taken from the level now, because the wait below lasts until the level
    // has been loaded again and run.level() would then give the new one.
    const int keys = run.level()->keyCollected();
    const std::uint64_t reward =
        GameManager::WinReward(*run.level()) + static_cast<std::uint64_t>(Duel::Instance()->bonusPaid());
    ASSERT_TRUE(run.RunUntil([&] { return MainPanelShown() && run.LevelReady(); }, 5));
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<Scene::MainScene::UI::MainPanel>());
    // Won is paid, whatever screen the player was on its way to.
    EXPECT_EQ(run.datas().levelProgression(), 2);
    EXPECT_GT(keys, 0);
    EXPECT_EQ(run.datas().keyCount(), 1 + keys) << "its keys are banked";
    EXPECT_EQ(run.datas().softCurrency(), balance + reward);
    EXPECT_FALSE(panel().gameObject().activeSelf());
}

} // namespace
} // namespace Kestro
