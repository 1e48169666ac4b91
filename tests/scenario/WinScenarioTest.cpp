/*
 * Wins the first level with one straight pull and follows the win panel from the reward to the
 * next screen. Boot starts a fresh game, and WinTheFirstLevel plays the level, applies a test's
 * configuration once play has begun and returns the expected reward. The tests then compare that
 * reward with the balance, the labels, the currency bar and the save file. They also cover which
 * buttons are offered, how the unlock gauge advances and where the panel leads. Boot must come
 * before the other helpers, which use the game it creates.
 */
#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"
#include "support/Tap.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/level/ItemUnlockGauge.h"
#include "ui/level/WinPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace Kestro {
namespace {

using Scene::MainScene::UI::WinPanel;

const Engine::Vector2 kFingerStart{270, 720};

// The real game, won on its first level by the straight pull that reaches the arrival.
class WinScenario : public testing::Test {
protected:
    std::unique_ptr<Testing::GameplayRun> m_run;
    // The balance after the level has started and before the pull, so what the win pays can be
    // measured against it.
    std::uint64_t m_balanceBeforeLevel = 0;

    Testing::GameplayRun& Boot() {
        // Ends the old game first. Assignment alone would build the new one while the old one
        // still exists. References into the earlier game are dead after this.
        m_run.reset();
        m_run = std::make_unique<Testing::GameplayRun>();
        EXPECT_TRUE(run().RunUntil([&] { return run().LevelReady(); }, 5));
        return run();
    }
    Testing::GameplayRun& run() { return *m_run; }
    GameDatas& datas() { return run().datas(); }
    UI::MainSceneUIManager& manager() {
        return *run().world().Find("UICanvas")->GetComponent<UI::MainSceneUIManager>();
    }
    WinPanel& panel() { return *manager().GetPanel<WinPanel>(); }
    // Asks merely whether the world finds the object. A button can be found and still not be ready
    // for a finger, which is what Shown tests.
    bool Active(std::string_view name) { return run().world().Find(name) != nullptr; }

    // Returns the reward the level pays once: the level earning and the coins picked up.
    // The configuration changes once play has started, so the menu before it keeps its usual offers.
    std::uint64_t WinTheFirstLevel(const std::function<void(GameConfig&)>& configure = {}) {
        EXPECT_TRUE(run().StartLevel());
        m_balanceBeforeLevel = datas().softCurrency();
        if (configure) configure(ApplicationManager::config());
        run().PullDown(kFingerStart, 0.40f);
        EXPECT_TRUE(run().RunUntil([&] { return run().game().gameState() == GameState::EndGame; }, 15));
        EXPECT_TRUE(panel().gameObject().activeSelf());
        // Read after the configuration change and the drive, so both count: with a level earning
        // of 50 and 12 collected on the way, the reward is 62.
        return static_cast<std::uint64_t>(ApplicationManager::config().meta.levelEarning +
                                          run().level()->softCurrencyCollected());
    }
    bool Shown(std::string_view name) { return TapPoint(run().world(), name).has_value(); }
    std::string Label(std::string_view name) {
        return run().world().Find(name)->GetComponent<UI::PushButton>()->Text();
    }
    // A press and release where the element is drawn, whatever covers it or whether it is shown.
    void TapWhereDrawn(std::string_view name) {
        const auto& rect = *Engine::RectTransform::Of(*run().world().Find(name));
        const Engine::Vector2 at =
            Engine::RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().center());
        // The callback lets the tap advance the game by a frame, so the press and release are
        // processed as real input would be.
        TestSupport::TapAt(run().world(), at, [&] { run().Frames(1); });
    }
    // Takes the reward with the plain collect button and waits until the next screen is up.
    void CollectAndLeave(std::string_view nextScreen) {
        // A fatal assertion here leaves just this helper, and the calling test goes on with its
        // next line.
        ASSERT_TRUE(run().TapWhenShown("CollectButton", 15));
        ASSERT_TRUE(run().RunUntil([&] { return Active(nextScreen); }, 5)) << nextScreen;
    }
    std::uint64_t SavedSoftCurrency() {
        std::string text;
        // The save is an encoded string stream around JSON. It is decoded before parsing, and at()
        // throws if the field is missing.
        EXPECT_TRUE(Engine::DecodeStringStream(Testing::ReadBytes(run().dataDir() / "product.sav"), text));
        return nlohmann::json::parse(text).at("softCurrency").get<std::uint64_t>();
    }
};

TEST_F(WinScenario, TheCollectButtonPaysTheLevelEarningAndTheLevelsCoinsOnceAndCountsDown) {
    Boot();
    const std::uint64_t reward =
        WinTheFirstLevel([](GameConfig& config) { config.application.enableBonusCardPanel = false; });
    // The win paid its reward and a duel won its bonus as the level ended; the collect adds nothing.
    const std::uint64_t before = datas().softCurrency();
    // At least, not exactly, because a duel won adds its bonus on top. From a balance of 100 and a
    // reward of 62 the result must be 162 or more.
    EXPECT_GE(before, m_balanceBeforeLevel + reward);
    EXPECT_GT(run().level()->softCurrencyCollected(), 0) << "the pull picks up coins on its way";
    EXPECT_EQ(Label("CollectButton"), std::to_string(reward));

    // The back key does nothing here.
    Engine::InputSystem::Of(run().world()).SetKey(Engine::Key::Escape, true);
    // One frame with the key down and one with it up make a full key press.
    run().Frames(1);
    Engine::InputSystem::Of(run().world()).SetKey(Engine::Key::Escape, false);
    run().Frames(1);
    EXPECT_EQ(manager().currentPanel.get(), &panel());
    EXPECT_EQ(manager().activePopup.get(), nullptr);

    // Before its container shows, the button is not there for a finger.
    EXPECT_FALSE(Shown("CollectButton"));
    TapWhereDrawn("CollectButton");
    // The tap landed where the button is drawn, yet the balance must not move while the button is
    // not offered.
    EXPECT_EQ(datas().softCurrency(), before);

    run().Seconds(1.5f);
    EXPECT_EQ(SavedSoftCurrency(), before) << "written within a second of the win, before any collect";
    // The bar leaves the level's reward out until the collect counts it in; a duel's bonus is in already.
    const UI::CurrencyCounter& bar = *manager().GetTopCanvas<UI::MoneyTopCanvas>()->m_softCounter;
    // With a balance of 192 and a reward of 62 the bar must still show 130; it catches up after
    // the collect.
    EXPECT_EQ(bar.currentCurrency(), static_cast<float>(before - reward));
    ASSERT_TRUE(run().TapWhenShown("CollectButton", 15));
    EXPECT_EQ(datas().softCurrency(), before) << "the collect pays nothing twice";
    std::vector<std::uint64_t> shown;
    // Samples the label once a frame until it reads 0. The limit of 600 frames, ten seconds at 60
    // a second, ends the loop if the label gets stuck.
    while (Label("CollectButton") != "0" && shown.size() < 600) {
        shown.push_back(std::stoull(Label("CollectButton")));
        run().Frames(1);
    }
    ASSERT_GT(shown.size(), 10u);
    // Sorted when read backwards means that the label did not rise from one frame to the next;
    // equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "it only counts down";
    // The last label before 0 must be small, which rules out a countdown that jumps to the end.
    // For a reward of 62 the integer division makes the bound 15.
    EXPECT_LT(shown.back(), reward / 4);

    TapWhereDrawn("CollectButton");
    // After the collect the button takes neither a blind tap nor a proper one.
    EXPECT_FALSE(run().Tap("CollectButton"));
    EXPECT_EQ(datas().softCurrency(), before);
    run().Seconds(1);
    EXPECT_EQ(bar.currentCurrency(), static_cast<float>(before)) << "counted in";

    // The main panel comes back under the cover, which then lifts off the next level.
    ASSERT_TRUE(run().RunUntil([&] { return run().world().Find("MainPanel") != nullptr; }, 3));
    const Engine::GameObject* cover = run().world().Find("FadeImage");
    ASSERT_NE(cover, nullptr);
    // The cover must be practically opaque at the moment the main panel returns, or the change of
    // level behind it would be seen.
    EXPECT_GT(cover->GetComponent<Engine::Image>()->color().a, 0.99f);
    ASSERT_TRUE(run().RunUntil([&] { return run().LevelReady() && Shown("StartButton"); }, 5));
    EXPECT_EQ(run().game().currentLevelIndex(), 1);
    EXPECT_EQ(datas().levelProgression(), 1);
    EXPECT_EQ(run().world().Find("WinPanel"), nullptr);
    EXPECT_EQ(datas().softCurrency(), before);
    // Both the balance in memory and the one on disk are checked again, since moving to the next
    // level could have paid or saved once more.
    EXPECT_EQ(SavedSoftCurrency(), before);
    EXPECT_EQ(run().world().Find("FadeImage"), nullptr) << "the cover has lifted";
}

TEST_F(WinScenario, TheButtonsFollowTheConfiguration) {
    struct Case {
        const char* name;
        // The first two are configuration and are set once play has begun; fakeRVUsed is the
        // player's saved state and is set before the level starts.
        bool enableAds, enableFakeRV, fakeRVUsed;
        const char* offered;    // the collect button shown
        bool noThanks;          // whether the no-thanks button follows
        const char* tapped;     // what the player takes
        std::uint64_t multiple; // of the reward paid, the win's own payment included
    };
    // The rows differ in three things. Ads decide between the plain and the multiplied button, an
    // unused fake offer holds back the no-thanks button, and the button tapped decides whether the
    // reward counts once or five times.
    const Case cases[] = {
        {"without ads", false, false, false, "CollectButton", false, "CollectButton", 1},
        {"with ads", true, false, false, "MultipliedCollectButton", true, "MultipliedCollectButton", 5},
        {"with ads, declined", true, false, false, "MultipliedCollectButton", true, "WinNoThanksButton", 1},
        {"fake offer not used yet", true, true, false, "MultipliedCollectButton", false,
         "MultipliedCollectButton", 5},
        {"fake offer used", true, true, true, "MultipliedCollectButton", true, "WinNoThanksButton", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        datas().setFakeRVclaimMultiplierUsed(c.fakeRVUsed);
        const std::uint64_t reward = WinTheFirstLevel([&](GameConfig& config) {
            config.application.enableAds = c.enableAds;
            config.application.enableFakeRV = c.enableFakeRV;
        });
        // The win has paid the reward once, and a duel won its bonus.
        const std::uint64_t before = datas().softCurrency() - reward;
        // The no-thanks delay runs from the moment the buttons start to show.
        ASSERT_TRUE(run().RunUntil([&] { return panel().m_btnContainerMove->IsVisible(); }, 15));
        const double offeredAt = Engine::Time::time();
        const float delay = ApplicationManager::config().ui.noThankBtnApparitionDelay;
        const auto noThanksShown = [&] { return Shown("WinNoThanksButton"); };
        // Views are compared because two const char pointers with the same text need not be equal.
        const bool multiplied = std::string_view(c.offered) == "MultipliedCollectButton";
        ASSERT_TRUE(run().RunUntil([&] { return Shown(c.offered); }, 1));
        // With the next line this makes sure that exactly one of the two collect buttons is
        // active.
        EXPECT_NE(panel().m_normalCollectBtn->gameObject().activeSelf(), multiplied);
        EXPECT_EQ(panel().m_multipliedCollectBtn->gameObject().activeSelf(), multiplied);
        if (multiplied) {
            // The label is checked against kRewardMultiplier while the table writes its payments
            // as a plain 5, so a change to the constant has to be carried over to the table.
            EXPECT_EQ(Label(c.offered), std::to_string(reward * WinPanel::kRewardMultiplier));
        }

        // Runs to a tenth of a second before the delay is up, and stops at once if the button
        // appears early, so that the check below sees it.
        run().RunUntil([&] { return noThanksShown() || Engine::Time::time() > offeredAt + delay - 0.1; },
                       delay);
        EXPECT_FALSE(noThanksShown()) << "not before the delay";
        // Covers the last tenth of a second with room to spare. Running out of time is the
        // expected result for rows without a no-thanks button.
        const bool followed = run().RunUntil(noThanksShown, 1.5f);
        EXPECT_EQ(followed, c.noThanks);
        if (followed) {
            // Two frames at 60 a second, about 0.033 s, allow for the button appearing on a frame
            // boundary.
            EXPECT_NEAR(Engine::Time::time() - offeredAt, delay, 2.0 / 60);
        }

        ASSERT_TRUE(run().Tap(c.tapped));
        run().Seconds(1);
        // The offered button is tried again even where the player took the no-thanks button, so a
        // refusal cannot be followed by a collect.
        EXPECT_FALSE(run().Tap(c.offered)) << "a second tap pays nothing more";
        run().Seconds(2);
        // The multiple includes what the win already paid. For a reward of 62 and a multiple of 5
        // the total is 310, of which the tap adds 248.
        EXPECT_EQ(datas().softCurrency(), before + reward * c.multiple);
    }
}

TEST_F(WinScenario, TheGaugeStepsOncePerWinAndAFullOneGivesItsItemWornAndPreviewsAnother) {
    Boot();
    const auto noBonusCards = [](GameConfig& config) { config.application.enableBonusCardPanel = false; };
    // The saved progress expected after each win. The fourth win fills the gauge and puts it back
    // to 0, and the fifth starts the next item at a quarter.
    const float steps[] = {0.25f, 0.5f, 0.75f, 0, 0.25f};
    const UnlockableContent* firstItem = nullptr;
    for (std::size_t win = 0; win < std::size(steps); ++win) {
        SCOPED_TRACE("win " + std::to_string(win + 1));
        // A win moves the game on to the next level, so the first one is loaded again for the pull
        // that is known to win it.
        if (win > 0) run().LoadLevel(0);
        WinTheFirstLevel(noBonusCards);
        ASSERT_TRUE(run().RunUntil([&] { return panel().m_btnContainerMove->IsVisible(); }, 15));
        EXPECT_FLOAT_EQ(datas().levelGiftProgression(), steps[win]);
        // The 0 in the table marks the win that completed the gauge, not an empty start.
        const bool full = steps[win] == 0;
        EXPECT_EQ(Active("CheckBadge"), full);
        EXPECT_EQ(Active("LockBadge"), !full);
        const UnlockableContent* item = panel().currentGaugeUnlockableReward();
        ASSERT_NE(item, nullptr);
        // The full gauge gives its item: owned and worn.
        EXPECT_EQ(datas().IsContentUnlocked(*item), full);
        const int type = static_cast<int>(item->unlockableContentType);
        // Worn means that the current choice for the item's type is this item's index. Comparing
        // with full also checks that an item not yet won is not worn.
        EXPECT_EQ(
            datas().unlockableContentDataArray()[static_cast<std::size_t>(type)].currentUnlockableContentID ==
                datas().GetContentIndex(*item),
            full);
        if (win == 0) firstItem = item;
        // Wins 0 to 3 fill the gauge for one item, the completing win included; win 4 is the first
        // that may show another.
        if (win < 4) {
            EXPECT_EQ(item, firstItem) << "the same item until it is owned";
        } else {
            EXPECT_NE(item, firstItem) << "the next win previews another";
        }
        CollectAndLeave("MainPanel");
    }
}

// The first text shows the saved fraction as it is; the filling one whole percents.
TEST_F(WinScenario, TheGaugeTextsAndItsEndFollowTheLevelCountAndTheSavedProgress) {
    // Added up step by step, because the rounding of eleven separate additions is what the
    // twelfths case is about.
    float elevenTwelfths = 0;
    for (int i = 0; i < 11; ++i)
        elevenTwelfths += 1.f / 12;
    struct Case {
        const char* name;
        int levelCount;
        float saved;
        const char* firstText;
        const char* lastText;
        float savedAfter;
        bool completes;
    };
    // One third plus a step is two thirds, shown as 67%. The twelfths row must complete and save 0
    // despite its rounding. A saved -5 counts as 0, so one step of a quarter gives 25%. A null
    // first text skips that check.
    const Case cases[] = {
        {"thirds", 3, 1.f / 3, "33.33334%", "67%", 2.f / 3, false},
        // Eleven float steps of a twelfth add up to a hair under what eleven twelfths should be.
        {"twelfths", 12, elevenTwelfths, nullptr, "100%", 0, true},
        {"a progress edited outside the game", 4, -5, "0%", "25%", 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        // Written before the level is played, because the win adds its step to the progress found
        // here.
        datas().setLevelGiftProgression(c.saved);
        WinTheFirstLevel([&](GameConfig& config) {
            config.meta.levelCountToUnlockBonus = c.levelCount;
            config.application.enableBonusCardPanel = false;
        });
        Engine::Text& percent = *run().world().Find("Percent")->GetComponent<Engine::Text>();
        if (c.firstText) {
            // Read right after the win, before the gauge starts to fill; the last text is read
            // once the buttons come.
            EXPECT_EQ(percent.text(), c.firstText);
        }
        ASSERT_TRUE(run().RunUntil([&] { return panel().m_btnContainerMove->IsVisible(); }, 15));
        EXPECT_EQ(percent.text(), c.lastText);
        EXPECT_FLOAT_EQ(datas().levelGiftProgression(), c.savedAfter);
        EXPECT_EQ(Active("CheckBadge"), c.completes);
    }
}

TEST_F(WinScenario, ThreeKeysLeadToTheChestRoomAndFewerToTheBonusCardsOrTheMainPanel) {
    struct Case {
        int keys;
        bool bonusCards;
        const char* next;
    };
    // Three keys lead to the chest room whatever the bonus card setting is. With two keys that
    // setting decides.
    const Case cases[] = {
        {3, true, "ChestRoomPanel"},
        {3, false, "ChestRoomPanel"},
        {2, true, "BonusCardsPanel"},
        {2, false, "MainPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys, bonus cards " + (c.bonusCards ? "on" : "off"));
        Boot();
        // Set on the running game before the win, since the key count after the level picks the
        // next screen.
        datas().setKeyCount(c.keys);
        WinTheFirstLevel([&](GameConfig& config) { config.application.enableBonusCardPanel = c.bonusCards; });
        ASSERT_EQ(datas().keyCount(), c.keys) << "the pull picks up no key, so the game panel banked none";
        bool winPanelGoneFirst = false;
        ASSERT_TRUE(run().TapWhenShown("CollectButton", 15));
        ASSERT_TRUE(run().RunUntil(
            [&] {
                // Overwritten at each check, so the value kept is the one from the moment the next
                // screen was first found.
                winPanelGoneFirst = !Active("WinPanel");
                return Active(c.next);
            },
            5));
        EXPECT_TRUE(winPanelGoneFirst) << "the next screen shows once the win panel has gone";
        // The panel is still available from the manager after it has hidden, and its flag must
        // agree with the route taken.
        EXPECT_EQ(panel().showChestRoomPanelOnHide(), c.keys == 3);
    }
}

TEST_F(WinScenario, WithoutAGaugeToFillTheButtonsFollowTheCoinCount) {
    // Two ways to have no gauge to fill: the player already owns the whole content, or the
    // configuration switches the gauge off.
    const std::function<void()> setUps[] = {
        [this] {
            // Walks through the items of each type and unlocks them, which leaves nothing for the
            // gauge to offer.
            for (std::size_t type = 0; type < ApplicationManager::assets().unlockableContentInfoArray.size();
                 ++type)
                for (std::size_t i = 0; i < datas().GetUnlockableContentArray(static_cast<int>(type)).size();
                     ++i)
                    datas().UnlockContent(static_cast<int>(type), static_cast<int>(i));
        },
        [] { ApplicationManager::config().application.enableWinPanelUnlockItemGauge = false; },
    };
    for (const auto& setUp : setUps) {
        Boot();
        const float before = datas().levelGiftProgression();
        // The setup runs after the level has started, through the same hook as the configuration
        // changes; it reaches the configuration by itself and so ignores the argument.
        WinTheFirstLevel([&](GameConfig&) { setUp(); });
        const double openedAt = Engine::Time::time();
        EXPECT_FALSE(panel().m_itemUnlockManager->gameObject().activeSelf());
        ASSERT_TRUE(run().RunUntil([&] { return panel().m_btnContainerMove->IsVisible(); }, 15));
        // The burst's tenth of a second, the decorative blocks one after another and the buttons' own delay,
        // without the gauge's waits.
        const WinPanel& win = panel();
        // The initial delay plus one interval for each block: a delay of 0.3 s and three blocks at
        // 0.2 s make 0.9 s.
        const double blocks =
            win.m_otherContainerDisplayShowDelay +
            win.m_otherContainerDisplayFrq * static_cast<double>(win.m_otherContainerDisplayArray.size());
        // The wait is measured from the win to the first sight of the buttons, with two frames of
        // tolerance. A leftover gauge wait would push it past that.
        EXPECT_NEAR(Engine::Time::time() - openedAt, 0.1 + blocks + win.m_btnContainerShowDelay, 2.0 / 60);
        // The panel has no item exactly when nothing is left to unlock, so with the gauge merely
        // switched off an item is still expected.
        EXPECT_EQ(panel().currentGaugeUnlockableReward() == nullptr,
                  !datas().HasRandomUnlockableContentRemaining());
        // No step may be added to the saved progress when the gauge is not in play.
        EXPECT_FLOAT_EQ(datas().levelGiftProgression(), before);
    }
}

} // namespace
} // namespace Kestro
