#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/duel/Duel.h"
#include "gameplay/track/Arrival.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/meta/BonusCard.h"
#include "ui/meta/BonusCardsPanel.h"
#include "ui/meta/ChestBehaviour.h"
#include "ui/meta/ChestRoomPanel.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Kestro {
namespace {

using Scene::MainScene::UI::BonusCard;
using Scene::MainScene::UI::BonusCardsPanel;
using Scene::MainScene::UI::ChestRoomPanel;

const Engine::Vector2 kFingerStart{270, 720};
constexpr int kLevelWithAKey = 1; // a key on the line of a straight pull

// The screens that show a reward before the player has it.
enum class Owing { WinUnderTheHomeFade, WinPanel, ShopUnlock, ChestItemPopup, BonusCardPick };
// How the player, or the system, ends the visit.
enum class Leave { Back, Pause, Quit, Kill };

// What the player holds once the reward is theirs: compared on disk and after the next start.
struct Holding {
    std::uint64_t softCurrency = 0;
    int keyCount = 0;
    int levelProgression = 0;
    int itemType = -1; // an item that must be owned and worn
    int itemIndex = -1;
};

class LeaveOwed {
public:
    Testing::GameplayRun& run() { return *m_run; }
    GameDatas& datas() { return run().datas(); }
    UI::MainSceneUIManager& ui() { return *run().world().FindObjectOfType<UI::MainSceneUIManager>(); }
    bool Shown(std::string_view name) { return TapPoint(run().world(), name).has_value(); }

    LeaveOwed() : m_afterwards(), m_run(std::make_unique<Testing::GameplayRun>(3)) {
        EXPECT_TRUE(run().RunUntil([&] { return run().LevelReady(); }, 5));
    }

    // Brings the screen up with its reward shown and not taken; returns what a paid run then holds.
    std::optional<Holding> Reach(Owing screen) {
        switch (screen) {
        case Owing::WinUnderTheHomeFade:
            return HomeJustBeforeAWin();
        case Owing::WinPanel:
            return WinWithoutCollecting(0);
        case Owing::ShopUnlock:
            return BuyInTheShop();
        case Owing::ChestItemPopup:
            return OpenTheBestChest();
        case Owing::BonusCardPick:
            return PickABonusCard();
        }
        return std::nullopt;
    }

    // Leaves; returns the data directory as the next start finds it.
    std::filesystem::path LeaveBy(Leave leave) {
        switch (leave) {
        case Leave::Back:
            run().PressBack();
            run().Seconds(1.5f); // the timed save has run
            break;
        case Leave::Pause:
            run().world().ApplicationPause(true); // a phone may end a backgrounded game at once
            break;
        case Leave::Quit:
            run().Quit();
            break;
        case Leave::Kill:
            run().Seconds(1.5f); // what the file holds at this moment is all a kill leaves
            break;
        }
        std::filesystem::copy(run().dataDir(), m_afterwards.path(), std::filesystem::copy_options::recursive);
        return m_afterwards.path();
    }

    // The next start on what the run left.
    void Restart(const std::filesystem::path& data) {
        m_run.reset();
        m_run = std::make_unique<Testing::GameplayRun>(
            3, [data](Engine::AppOptions& options) { options.dataDir = data.string(); });
        EXPECT_TRUE(run().RunUntil([&] { return run().LevelReady(); }, 5));
        run().Seconds(1);
    }

    void ExpectHolding(const Holding& paid) {
        EXPECT_EQ(datas().softCurrency(), paid.softCurrency) << "paid once, never twice";
        EXPECT_EQ(datas().keyCount(), paid.keyCount);
        EXPECT_EQ(datas().levelProgression(), paid.levelProgression);
        if (paid.itemType < 0) return;
        EXPECT_TRUE(datas().IsContentUnlocked(paid.itemType, paid.itemIndex));
        EXPECT_EQ(datas()
                      .unlockableContentDataArray()[static_cast<std::size_t>(paid.itemType)]
                      .currentUnlockableContentID,
                  paid.itemIndex)
            << "worn";
    }

private:
    std::uint64_t DuelBonus() { return static_cast<std::uint64_t>(Duel::Instance()->bonusPaid()); }
    Holding PaidWin(std::uint64_t before, int keysBefore) {
        return {before + GameManager::WinReward(*run().level()) + DuelBonus(),
                std::min(GameManager::kMaxHeldKeys, keysBefore + run().level()->keyCollected()),
                datas().levelProgression()};
    }

    // Home pressed as the car turns in the arrival zone: the win comes under the fade to the menu.
    std::optional<Holding> HomeJustBeforeAWin() {
        datas().setKeyCount(1);
        run().LoadLevel(kLevelWithAKey);
        if (!run().StartLevel()) return std::nullopt;
        const std::uint64_t before = datas().softCurrency();
        run().PullDown(kFingerStart, 0.45f);
        const float arrival = run().level()->GetComponent<TrackLayout>()->arrivalAlong;
        const auto& car = *run().level()->car();
        if (!run().RunUntil([&] { return car.transform().position().z >= arrival; }, 15)) return std::nullopt;
        run().Seconds(Arrival::kTurnSeconds - 0.3f);
        if (!run().Tap("HomeButton")) return std::nullopt;
        if (!run().RunUntil([&] { return run().game().gameState() == GameState::EndGame; }, 3))
            return std::nullopt;
        return PaidWin(before, 1);
    }

    std::optional<Holding> WinWithoutCollecting(int keysBefore, bool bonusCards = false) {
        datas().setKeyCount(keysBefore);
        run().LoadLevel(kLevelWithAKey);
        if (!run().StartLevel()) return std::nullopt;
        ApplicationManager::config().application.enableBonusCardPanel = bonusCards;
        const std::uint64_t before = datas().softCurrency();
        run().PullDown(kFingerStart, 0.45f);
        if (!run().RunUntil([&] { return run().game().gameState() == GameState::EndGame; }, 20))
            return std::nullopt;
        const Holding paid = PaidWin(before, keysBefore);
        if (!run().RunUntil([&] { return Shown("CollectButton"); }, 15)) return std::nullopt;
        return paid;
    }

    // A random unlock bought, left 0.2 s into its sequence, before the sequence wears the item.
    std::optional<Holding> BuyInTheShop() {
        const char* const claims[] = {"ClaimButton", "ItemUnlockPopup_ShopType_SimpleClaimBtn"};
        if (!run().RunUntil([&] { return Shown(claims[0]) || Shown(claims[1]); }, 5)) return std::nullopt;
        run().Tap(Shown(claims[0]) ? claims[0] : claims[1]);
        if (!run().RunUntil([&] { return Shown("ShopButton"); }, 5)) return std::nullopt;
        datas().setSoftCurrency(5000);
        if (!run().Tap("ShopButton")) return std::nullopt;
        if (!run().TapWhenShown("Shop_UnlockRndBtn_TYPE1", 3)) return std::nullopt;
        const auto& paints = datas().unlockableContentDataArray()[0];
        Holding paid{datas().softCurrency(), datas().keyCount(), datas().levelProgression(), 0,
                     paints.unlockedContentList->back()};
        run().Seconds(0.2f);
        return paid;
    }

    // Three keys, a won level, the chest room, and its best chest's item shown in its popup.
    std::optional<Holding> OpenTheBestChest() {
        if (!WinWithoutCollecting(2) || !run().Tap("CollectButton")) return std::nullopt;
        if (!run().RunUntil([&] { return Shown("Chest0"); }, 10)) return std::nullopt;
        ChestRoomPanel& room = *ui().GetPanel<ChestRoomPanel>();
        const UnlockableContent* item = room.winnable();
        if (!item) return std::nullopt;
        int best = 0;
        while (!room.m_chestBehaviours[static_cast<std::size_t>(best)]->isBestReward())
            ++best;
        run().Seconds(0.5f);
        if (!run().Tap("Chest" + std::to_string(best))) return std::nullopt;
        if (!run().RunUntil([&] { return Shown("ClaimButton"); }, 3)) return std::nullopt;
        return Holding{datas().softCurrency(), 0, datas().levelProgression(),
                       static_cast<int>(item->unlockableContentType), datas().GetContentIndex(*item)};
    }

    Testing::TempDirectory m_afterwards; // outlives the run started on it
    // A won level's bonus cards, the free pick turned and its coins shown, the claim not pressed.
    std::optional<Holding> PickABonusCard() {
        ApplicationManager::config().ui.bonusCardItemDropRate = 0;
        if (!WinWithoutCollecting(0, true) || !run().Tap("CollectButton")) return std::nullopt;
        if (!run().TapWhenShown("Card0", 10)) return std::nullopt;
        if (!run().RunUntil([&] { return Shown("CardClaimButton"); }, 5)) return std::nullopt;
        const BonusCard& pick = *ui().GetPanel<BonusCardsPanel>()->m_bonusCardArray[0];
        return Holding{datas().softCurrency() + static_cast<std::uint64_t>(pick.gemValue), datas().keyCount(),
                       datas().levelProgression()};
    }

    std::unique_ptr<Testing::GameplayRun> m_run;
};

struct LeaveCase {
    const char* name;
    Owing screen;
    Leave leave;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class LeaveOwedRewardScenario : public testing::TestWithParam<LeaveCase> {};

// After each way out the file, and the next start, hold what a run that took the reward holds.
TEST_P(LeaveOwedRewardScenario, WhatTheScreenShowedIsThePlayersOnDiskAndAfterTheNextStartOnce) {
    LeaveOwed t;
    const std::optional<Holding> paid = t.Reach(GetParam().screen);
    ASSERT_TRUE(paid) << "the screen was not reached";
    const std::filesystem::path left = t.LeaveBy(GetParam().leave);
    t.Restart(left);
    t.ExpectHolding(*paid);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LeaveOwedRewardScenario,
    testing::Values(LeaveCase{"HomeFadeThenQuit", Owing::WinUnderTheHomeFade, Leave::Quit},
                    LeaveCase{"HomeFadeThenKill", Owing::WinUnderTheHomeFade, Leave::Kill},
                    LeaveCase{"WinPanelPause", Owing::WinPanel, Leave::Pause},
                    LeaveCase{"WinPanelQuit", Owing::WinPanel, Leave::Quit},
                    LeaveCase{"WinPanelKill", Owing::WinPanel, Leave::Kill},
                    LeaveCase{"ShopUnlockBack", Owing::ShopUnlock, Leave::Back},
                    LeaveCase{"ShopUnlockPause", Owing::ShopUnlock, Leave::Pause},
                    LeaveCase{"ShopUnlockQuit", Owing::ShopUnlock, Leave::Quit},
                    LeaveCase{"ChestPopupPause", Owing::ChestItemPopup, Leave::Pause},
                    LeaveCase{"ChestPopupQuit", Owing::ChestItemPopup, Leave::Quit},
                    LeaveCase{"BonusCardPickPause", Owing::BonusCardPick, Leave::Pause},
                    LeaveCase{"BonusCardPickQuit", Owing::BonusCardPick, Leave::Quit}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kestro
