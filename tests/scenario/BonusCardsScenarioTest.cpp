/*
 * Plays the main scene as a player would, by taps on named widgets, and checks what the bonus
 * cards show, play, pay, unlock and save. A fixture test boots a seeded run, sets its rates, wins
 * the first level, then picks and claims cards. Boot has to come first, since it creates the run
 * that the other helpers use, and the drop rate is set before the cards are reached. The last test
 * taps nothing itself: it lets the bot play and compares the panels visited and the taps made with
 * the number of wins.
 */
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/bot/ScreenBot.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SilentMixer.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/level/WinPanel.h"
#include "ui/meta/BonusCard.h"
#include "ui/meta/BonusCardsPanel.h"
#include "ui/meta/ChestRoomPanel.h"
#include "ui/meta/MainPanel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Kestro {
namespace {

using Engine::Vector2;
using Scene::MainScene::UI::BonusCard;
using Scene::MainScene::UI::BonusCardsPanel;
using Scene::MainScene::UI::ChestRoomPanel;
using Scene::MainScene::UI::MainPanel;
using Scene::MainScene::UI::WinPanel;
using RewardType = BonusCard::ECardRewardType;

const Vector2 kFingerStart{270, 720};
// Turns seconds into counts of frames: a pause of 0.15 seconds is 9 frames.
constexpr int kFramesPerSecond = 60;

std::string CardName(int index) {
    return "Card" + std::to_string(index);
}

// The real main scene, from a first launch to the bonus cards after the first level is won.
class BonusCardsScenario : public testing::Test {
protected:
    // Null until Boot; the helpers below dereference it without a check.
    std::unique_ptr<Testing::GameplayRun> run;

    // Waits up to five seconds for the first level, then switches the cards on, so these tests do
    // not depend on the configured value. An assertion that fails in here leaves only this helper,
    // not the test that called it.
    void Boot(std::uint64_t seed) {
        run = std::make_unique<Testing::GameplayRun>(seed);
        ASSERT_TRUE(run->RunUntil([&] { return run->LevelReady(); }, 5));
        ApplicationManager::config().application.enableBonusCardPanel = true;
    }
    UISettings& uiSettings() { return ApplicationManager::config().ui; }
    UI::MainSceneUIManager& ui() { return *run->world().FindObjectOfType<UI::MainSceneUIManager>(); }
    BonusCardsPanel& panel() { return *ui().GetPanel<BonusCardsPanel>(); }
    BonusCard& card(int index) { return *panel().m_bonusCardArray[static_cast<std::size_t>(index)]; }
    // True when the named widget has a point that can be tapped, so it stands for "can be pressed"
    // as much as for "is visible".
    bool Shown(std::string_view name) { return TapPoint(run->world(), name).has_value(); }
    bool OnTheCards() { return ui().currentPanel.get() == &panel(); }

    // Wins the first level and takes its reward on the win panel. With `ads`, reward offers are on from the
    // start of play (the menu before it keeps its usual offers), so the win panel offers its multiplied
    // collect.
    void ReachTheCards(bool ads = false) {
        // The order matters: the ads setting changes once play has begun, the pull wins the level,
        // and the collect button is looked for only when the win panel is active. It ends when the
        // first card can be tapped, not merely when the panel opens.
        ASSERT_TRUE(run->StartLevel());
        ApplicationManager::config().application.enableAds = ads;
        run->PullDown(kFingerStart, 0.40f);
        ASSERT_TRUE(run->RunUntil([&] { return run->game().gameState() == GameState::EndGame; }, 20));
        ASSERT_TRUE(ui().GetPanel<WinPanel>()->gameObject().activeSelf());
        ASSERT_TRUE(run->TapWhenShown(ads ? "MultipliedCollectButton" : "CollectButton", 15));
        ASSERT_TRUE(run->RunUntil([&] { return Shown("Card0"); }, 10));
    }
    // Picks a card and waits until its claim can be pressed.
    void Pick(int index) {
        ASSERT_TRUE(run->Tap(CardName(index)));
        ASSERT_TRUE(run->RunUntil([&] { return Shown("CardClaimButton"); }, 5));
    }
    // Asks for three things at once, because the current panel alone could change while the cards
    // are still active or before the next level is ready.
    bool BackOnTheMainPanel() {
        return ui().currentPanel.get() == ui().GetPanel<MainPanel>() && run->LevelReady() &&
               !panel().gameObject().activeSelf();
    }
    int Count(RewardType type) {
        int count = 0;
        for (int i = 0; i < 3; ++i)
            count += card(i).rewardType == type ? 1 : 0;
        return count;
    }
    // Unlocks each index of each content type, then checks that nothing is left to draw. It must
    // run before the cards are dealt, or an item could already be on one of them.
    void OwnEveryItemLeftToWin() {
        GameDatas& datas = run->datas();
        for (int type = 0;
             type < static_cast<int>(ApplicationManager::assets().unlockableContentInfoArray.size()); ++type)
            for (int index = 0; index < static_cast<int>(datas.GetUnlockableContentArray(type).size());
                 ++index)
                datas.UnlockContent(type, index);
        ASSERT_FALSE(datas.HasRandomUnlockableContentRemaining());
    }
    // Reads what is really on disk instead of the data in memory. Parsing with exceptions off
    // gives a discarded value for malformed text, so callers must test is_discarded before they
    // look inside.
    nlohmann::json SavedRecord() {
        std::string text;
        EXPECT_TRUE(Engine::DecodeStringStream(Testing::ReadBytes(run->dataDir() / "product.sav"), text));
        return nlohmann::json::parse(text, nullptr, false);
    }
};

TEST_F(BonusCardsScenario, AfterAWinThePickBouncesTheOthersTurnAFlipApartAndThePickIsZoomedForItsClaim) {
    Boot(1);
    ReachTheCards();
    // Three keys would lead to the chest room instead of the cards.
    EXPECT_LT(run->datas().keyCount(), 3);
    EXPECT_TRUE(OnTheCards());
    EXPECT_FALSE(ui().GetPanel<WinPanel>()->gameObject().activeSelf());
    EXPECT_TRUE(Shown("Card1") && Shown("Card2"));
    // Every picture of the screen found its place in the shared atlas.
    for (const Engine::Image* image : panel().gameObject().GetComponentsInChildren<Engine::Image>(true))
        EXPECT_NE(image->sprite(), nullptr) << image->gameObject().name();
    EXPECT_FALSE(Shown("CardClaimButton"));

    ASSERT_TRUE(run->Tap("Card1"));
    // The frame in which each card was first seen flipping; -1 means not seen.
    std::array<int, 3> flippedAt{-1, -1, -1};
    int zoomedAt = -1;
    // Each state is looked at before the next frame runs, and the loop ends at the zoom or after
    // 180 frames. If no zoom comes, zoomedAt stays -1 and the timing check below fails.
    for (int frame = 0; frame < 3 * kFramesPerSecond && zoomedAt < 0; ++frame) {
        for (int i = 0; i < 3; ++i)
            if (flippedAt[static_cast<std::size_t>(i)] < 0 && card(i).m_cardAnimator->IsInState("Flip"))
                flippedAt[static_cast<std::size_t>(i)] = frame;
        if (card(1).m_cardAnimator->IsInState("Zoom")) zoomedAt = frame;
        run->Frames(1);
    }
    EXPECT_EQ(flippedAt[1], -1); // the pick is turned by its zoom only
    ASSERT_GE(flippedAt[0], 0);
    ASSERT_GE(flippedAt[2], 0);
    // Card 2 starts 9 frames after card 0, and the zoom 30 frames after card 2. One frame either
    // way is allowed, as a delay may end between two frames.
    EXPECT_NEAR(flippedAt[2] - flippedAt[0], 0.15 * kFramesPerSecond, 1);
    EXPECT_NEAR(zoomedAt - flippedAt[2], 0.5 * kFramesPerSecond, 1);
    // The pick moves under the zoom parent, so the anchored position checked further down is
    // measured from there and should settle at a y of zero.
    EXPECT_EQ(card(1).m_cardTfm->parent(), panel().m_zoomedCardParent.get());
    // While it turns and grows, nothing can be picked or claimed.
    EXPECT_FALSE(Shown("Card0") || Shown("Card2") || Shown("CardClaimButton"));

    ASSERT_TRUE(run->RunUntil([&] { return Shown("CardClaimButton"); }, 3));
    EXPECT_NEAR(card(1).m_cardTfm->anchoredPosition().y, 0, 0.5f);
    EXPECT_GT(card(1).m_cardTfm->localScale().x, 1.2f);
    // The reward type's value is also the index of the face that shows it.
    for (int i : {0, 2}) // turned up, showing what they held
        EXPECT_TRUE(
            card(i).m_frontFaceGOArray[static_cast<std::size_t>(card(i).rewardType)]->activeInHierarchy());
}

TEST_F(BonusCardsScenario, APickAsSoonAsTheCardsShowLeavesNoTurnedCardBouncing) {
    Boot(2);
    ReachTheCards();
    // No wait here: the pick comes at the first moment ReachTheCards allows one, while the cards
    // may still be starting their bounce.
    ASSERT_TRUE(run->Tap("Card0"));
    ASSERT_TRUE(run->RunUntil([&] { return Shown("CardClaimButton"); }, 5));
    // The pick is checked along with the other two; none may keep the bounce flag.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(card(i).m_cardAnimator->GetBool(BonusCard::kLoopBounceBool)) << i;
}

TEST_F(BonusCardsScenario, TheRewardsAreHeardCoinsOnTheCollectTheCardOnThePickTheItemOnTheClaim) {
    Boot(5);
    // At a rate of 1 the picked card holds the item, which the claim's sound needs.
    uiSettings().bonusCardItemDropRate = 1;
    // The cast to a reference throws if the main mixer is of another kind, so the test cannot go
    // on without a record of the clips.
    const auto& mixer = dynamic_cast<const Engine::SilentMixer&>(Engine::AudioMixer::Main());
    // Where the next look starts in the mixer's growing list; what was played before this point is
    // ignored.
    std::size_t heard = mixer.played().size();
    // The clips started since the last look.
    const auto played = [&] {
        // Each call uses up the clips it returns. A caller with two questions about the same
        // stretch has to keep the result, as is done after the pick.
        std::vector<std::string> clips;
        for (std::size_t i = heard; i < mixer.played().size(); ++i)
            clips.push_back(mixer.played()[i].clip);
        heard = mixer.played().size();
        return clips;
    };
    const auto has = [](const std::vector<std::string>& clips, std::string_view clip) {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    };
    ReachTheCards();
    EXPECT_TRUE(has(played(), ClipNames::CoinsPaid)) << "the collect pays into the balance";
    Pick(1);
    std::vector<std::string> clips = played();
    EXPECT_TRUE(has(clips, ClipNames::CardTurn));
    EXPECT_FALSE(has(clips, ClipNames::CoinsPaid)) << "nothing is paid before the claim";
    ASSERT_EQ(card(1).rewardType, RewardType::ITEM);
    ASSERT_TRUE(run->Tap("CardClaimButton"));
    run->Seconds(1);
    EXPECT_TRUE(has(played(), ClipNames::ItemEquip)) << "the claimed item is put on";
}

// One deal to try. A rate of 1 puts the item on the picked card and 0 on another one, but with
// everyItemOwned there is no item at any rate. `untick` turns the equip toggle off before the
// claim.
struct DealRow {
    std::string name;
    std::uint64_t seed;
    float itemDropRate;
    bool everyItemOwned;
    bool untick;
};

// GoogleTest finds this by its name and argument type, and prints the row's name in failures
// instead of its raw bytes.
void PrintTo(const DealRow& row, std::ostream* out) {
    *out << row.name;
}

class BonusCardsDealScenario : public BonusCardsScenario, public testing::WithParamInterface<DealRow> {};

// Checks the deal while the claim is still open, then claims and compares the balance and the
// ownership with what was noted just before it.
TEST_P(BonusCardsDealScenario, TheDealFollowsItsRatesAndTheClaimGrantsThePickOnce) {
    const DealRow& row = GetParam();
    Boot(row.seed);
    uiSettings().bonusCardItemDropRate = row.itemDropRate;
    if (row.everyItemOwned) OwnEveryItemLeftToWin();
    ReachTheCards();
    // Spreads the picks over the cards: seed 11 gives card 2, seed 12 card 0 and seed 13 card 1.
    const int pick = static_cast<int>(row.seed % 3);
    Pick(pick);

    const BonusCard& picked = card(pick);
    const UnlockableContent* item = panel().currentItemReward();
    // With nothing left to win, the place of the item is taken by a second big coin reward.
    if (row.everyItemOwned) {
        EXPECT_EQ(item, nullptr);
        EXPECT_EQ(Count(RewardType::BIG_SOFT), 2);
        EXPECT_EQ(Count(RewardType::SMALL_SOFT), 1);
    } else {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Count(RewardType::ITEM), 1);
        // The rows that still have items use a rate of 0 or 1 only, so the result is certain and
        // needs no statistics.
        EXPECT_EQ(picked.rewardType == RewardType::ITEM, row.itemDropRate == 1);
        EXPECT_FALSE(run->datas().IsContentUnlocked(*item)); // nothing is granted before the claim
        for (int i = 0; i < 3; ++i)
            if (card(i).rewardType == RewardType::ITEM) {
                ASSERT_NE(card(i).m_itemImg->sprite(), nullptr);
                EXPECT_EQ(card(i).m_itemImg->sprite()->name, item->icon);
            }
    }
    EXPECT_EQ(Shown("CardEquipToggle"), picked.rewardType == RewardType::ITEM);
    for (int i = 0; i < 3; ++i) {
        const BonusCard& each = card(i);
        const bool coins = each.rewardType != RewardType::ITEM;
        // Coins have a value above zero and the item card does not, which keeps the two kinds of
        // reward from being mixed on one card.
        EXPECT_EQ(each.gemValue > 0, coins);
        if (coins) {
            const std::vector<int>& table = each.rewardType == RewardType::BIG_SOFT
                                                ? uiSettings().bonusCardGemBigRewardAvailableArray
                                                : uiSettings().bonusCardGemSmallRewardAvailableArray;
            EXPECT_NE(std::find(table.begin(), table.end(), each.gemValue), table.end());
            // Index 1 holds the big reward's label and index 0 the small one's, so a value of 50
            // on a big card reads "+50" in the second.
            EXPECT_EQ(each.m_gemValueTxtArray[each.rewardType == RewardType::BIG_SOFT ? 1 : 0]->text(),
                      "+" + std::to_string(each.gemValue));
        }
    }

    // Read after the level's own reward has been collected, so any later change comes from the
    // card.
    const std::uint64_t before = run->datas().softCurrency();
    // What is worn now in the item's category, for the row that unticks the toggle; -1 is only a
    // filler when no item was dealt.
    const int wornBefore =
        item ? run->datas()
                   .savedDatas()
                   .unlockableContentDataList->at(static_cast<std::size_t>(item->unlockableContentType))
                   .currentUnlockableContentID
             : -1;
    if (row.untick) {
        ASSERT_TRUE(run->Tap("CardEquipToggle"));
    }
    ASSERT_TRUE(run->Tap("CardClaimButton"));
    EXPECT_FALSE(run->Tap("CardClaimButton")); // a second press cannot reach it
    ASSERT_TRUE(run->RunUntil([&] { return BackOnTheMainPanel(); }, 10));
    // Two more seconds on the main panel give a late or second payment time to show in the
    // balance.
    run->Seconds(2);

    const std::uint64_t expected = before + (picked.rewardType == RewardType::ITEM ? 0 : picked.gemValue);
    EXPECT_EQ(run->datas().softCurrency(), expected);
    if (picked.rewardType == RewardType::ITEM) {
        EXPECT_TRUE(run->datas().IsContentUnlocked(*item));
        const int worn =
            run->datas()
                .savedDatas()
                .unlockableContentDataList->at(static_cast<std::size_t>(item->unlockableContentType))
                .currentUnlockableContentID;
        // Unticked, the old item stays on although the new one is unlocked; ticked, the new one's
        // index within its category takes its place.
        EXPECT_EQ(worn, row.untick ? wornBefore : run->datas().GetContentIndex(*item));
    } else if (item) {
        EXPECT_FALSE(run->datas().IsContentUnlocked(*item)); // another card's item stays on the table
    }
    // Without ads, no other card is offered, and the next level is in place.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(card(i).m_AnotherCardFreeRVBtn->gameObject().activeSelf());
    // Levels count from zero, so 1 is the second level.
    EXPECT_EQ(run->game().currentLevelIndex(), 1);
}

// The three seeds at rate 0 pick cards 1, 2 and 0, so an item on the pick would be noticed in each
// position.
INSTANTIATE_TEST_SUITE_P(Seeded, BonusCardsDealScenario,
                         testing::Values(DealRow{"RateOneWearsTheItemWhenTicked", 11, 1, false, false},
                                         DealRow{"UntickedUnlocksWithoutWearing", 12, 1, false, true},
                                         DealRow{"RateZeroFirstSeed", 13, 0, false, false},
                                         DealRow{"RateZeroSecondSeed", 14, 0, false, false},
                                         DealRow{"RateZeroThirdSeed", 15, 0, false, false},
                                         DealRow{"NoItemLeftAtRateOne", 16, 1, true, false},
                                         DealRow{"NoItemLeftAtTheDefaultRate", 17, 0.2f, true, false}),
                         [](const testing::TestParamInfo<DealRow>& info) { return info.param.name; });

TEST_F(BonusCardsScenario, AnItemWonOnACardIsInTheSavedFileWithinASecond) {
    Boot(21);
    uiSettings().bonusCardItemDropRate = 1;
    ReachTheCards();
    Pick(0);
    const UnlockableContent* item = panel().currentItemReward();
    ASSERT_NE(item, nullptr);
    // The category and the index are noted before the claim, as the saved record names the item by
    // these two numbers.
    const int type = static_cast<int>(item->unlockableContentType);
    const int index = run->datas().GetContentIndex(*item);
    ASSERT_TRUE(run->Tap("CardClaimButton"));
    // Slightly more than the second allowed, so a save that falls due exactly at its end is on
    // disk.
    run->Seconds(1.1f);

    const nlohmann::json record = SavedRecord();
    ASSERT_FALSE(record.is_discarded());
    const nlohmann::json& ownership =
        record.at("unlockableContentDataList").at(static_cast<std::size_t>(type));
    // The outer list is indexed by category, and each entry lists the indices unlocked in it. The
    // toggle was left alone, so the item must be recorded as worn too.
    const std::vector<int> unlocked = ownership.at("unlockedContentList");
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), index), unlocked.end());
    EXPECT_EQ(ownership.at("currentUnlockableContentID"), index);
}

TEST_F(BonusCardsScenario, WithAdsTheOtherCardsAreClaimedOneByOneAndTheLastClaimLeaves) {
    Boot(31);
    ReachTheCards(true);
    Pick(2);
    // Starts from the balance after the level's reward; each claim adds its own card's coins to
    // it.
    std::uint64_t expected = run->datas().softCurrency();
    // Adds the coins before the tap, since the last claim closes the panel; an item adds nothing
    // to the balance.
    const auto claim = [&](int index) {
        if (card(index).rewardType != RewardType::ITEM)
            expected += static_cast<std::uint64_t>(card(index).gemValue);
        ASSERT_TRUE(run->Tap("CardClaimButton"));
    };
    claim(2);
    ASSERT_TRUE(run->RunUntil([&] { return Shown("CardContinueButton"); }, 5));
    EXPECT_TRUE(Shown("AnotherCard0Button") && Shown("AnotherCard1Button"));
    EXPECT_FALSE(Shown("AnotherCard2Button"));
    EXPECT_GT(panel().m_bannerMaskRectTfm->sizeDelta().y, 250); // the banner's second line unfolds

    // Each offer brings its card to the same claim button. After card 0 the offer for card 1 must
    // come back; after card 1 none is left, so the panel has to close without a tap on Continue.
    for (int other : {0, 1}) {
        ASSERT_TRUE(run->TapWhenShown("AnotherCard" + std::to_string(other) + "Button", 5));
        ASSERT_TRUE(run->RunUntil([&] { return Shown("CardClaimButton"); }, 5));
        EXPECT_EQ(panel().currentCardSelected(), &card(other));
        EXPECT_EQ(Shown("CardEquipToggle"), card(other).rewardType == RewardType::ITEM);
        claim(other);
        if (other == 0) {
            ASSERT_TRUE(run->RunUntil([&] { return Shown("AnotherCard1Button"); }, 5));
        }
    }
    ASSERT_TRUE(run->RunUntil([&] { return BackOnTheMainPanel(); }, 10));
    run->Seconds(2);
    EXPECT_EQ(run->datas().softCurrency(), expected);
    // All three cards were claimed by now, so if an item was dealt it must be owned, whichever
    // card held it.
    if (const UnlockableContent* item = panel().currentItemReward()) {
        EXPECT_TRUE(run->datas().IsContentUnlocked(*item));
    }
    EXPECT_EQ(run->game().currentLevelIndex(), 1);
}

TEST_F(BonusCardsScenario, WithAdsContinueLeavesWithTheOtherCardsUnclaimed) {
    Boot(32);
    ReachTheCards(true);
    Pick(0);
    const std::uint64_t before = run->datas().softCurrency();
    // Only the picked card may pay. If it holds the item, the balance must stay as it was.
    const int amount = card(0).rewardType == RewardType::ITEM ? 0 : card(0).gemValue;
    ASSERT_TRUE(run->Tap("CardClaimButton"));
    ASSERT_TRUE(run->TapWhenShown("CardContinueButton", 5));
    ASSERT_TRUE(run->RunUntil([&] { return BackOnTheMainPanel(); }, 10));
    run->Seconds(2);
    EXPECT_EQ(run->datas().softCurrency(), before + static_cast<std::uint64_t>(amount));
    EXPECT_EQ(run->game().currentLevelIndex(), 1);
}

TEST_F(BonusCardsScenario, TheBackKeyDoesNothingOnTheCards) {
    Boot(41);
    ReachTheCards();
    // Holds the key for one frame and lets go, then waits a second so that a popup or a change of
    // panel would have time to appear.
    const auto pressBack = [&] {
        Engine::InputSystem::Of(run->world()).SetKey(Engine::Key::Escape, true);
        run->Frames(1);
        Engine::InputSystem::Of(run->world()).SetKey(Engine::Key::Escape, false);
        run->Seconds(1);
    };
    pressBack();
    EXPECT_TRUE(OnTheCards());
    EXPECT_EQ(ui().activePopup.get(), nullptr);
    EXPECT_TRUE(Shown("Card0"));
    Pick(1);
    // Pressed again with a card zoomed and waiting for its claim, which must remain possible.
    pressBack();
    EXPECT_TRUE(OnTheCards());
    EXPECT_EQ(ui().activePopup.get(), nullptr);
    EXPECT_TRUE(Shown("CardClaimButton"));
}

// The bot plays twenty minutes from a first launch: after each win the keys it holds send it to the chest
// room (three) or to the cards (fewer), and at the cards it taps one card and its claim where they are drawn.
TEST(BonusCardsAutoplay, TwentyMinutesMeetTheCardsAndTheChestRoomAsTheKeysDecide) {
    Testing::GameplayRun run(7, [](Engine::AppOptions& options) { options.autoplay = true; });
    // Read here and not set, unlike in Boot: this test relies on the cards being on by default.
    ASSERT_TRUE(ApplicationManager::config().application.enableBonusCardPanel) << "as shipped";
    int wins = 0;
    // Counts levels won and ignores those lost. The subscription is reset before the totals are
    // compared.
    Engine::Subscription levelEnd =
        GameManager::onLevelEnd.In(run.world()).Add([&](bool won) { wins += won ? 1 : 0; });
    run.Frames(1);
    auto& ui = *run.world().FindObjectOfType<UI::MainSceneUIManager>();
    const Kestro::UI::AUIPanel* cards = ui.GetPanel<BonusCardsPanel>();
    const Kestro::UI::AUIPanel* chests = ui.GetPanel<ChestRoomPanel>();
    const Kestro::UI::AUIPanel* previous = nullptr;
    int cardVisits = 0, chestVisits = 0;
    // 1200 seconds at 60 frames each, 72000 frames in all.
    for (int frame = 0; frame < 1200 * kFramesPerSecond; ++frame) {
        run.Frames(1);
        const Kestro::UI::AUIPanel* current = ui.currentPanel.get();
        // Counts arrivals, not frames: a panel that stays for 300 frames is one visit, and coming
        // back to it later is another.
        if (current == previous) continue;
        previous = current;
        if (current == cards) {
            ++cardVisits;
            // The keys are read in the very frame the panel changes, before the chest room can
            // spend them.
            EXPECT_LT(run.datas().keyCount(), 3);
        } else if (current == chests) {
            ++chestVisits;
            EXPECT_EQ(run.datas().keyCount(), 3);
        }
    }
    levelEnd.Reset();
    std::printf("bonus cards autoplay: %d wins, %d bonus cards, %d chest rooms\n", wins, cardVisits,
                chestVisits);
    EXPECT_GE(cardVisits, 1);
    EXPECT_GE(chestVisits, 1);
    // A win still on screen when the time ran out has not reached either yet.
    EXPECT_GE(cardVisits + chestVisits, wins - 1);
    // No win may lead to both places: with 10 wins, 9 or 10 visits pass and 11 fail.
    EXPECT_LE(cardVisits + chestVisits, wins);

    const std::vector<std::string>& taps = run.world().Find("Autoplay")->GetComponent<ScreenBot>()->taps();
    const auto tapsOf = [&](std::string_view name) { return std::count(taps.begin(), taps.end(), name); };
    // The three cards are added up, as the bot may choose any of them; what matters is one pick
    // per visit, with the last visit possibly cut short.
    const auto cardTaps = tapsOf("Card0") + tapsOf("Card1") + tapsOf("Card2");
    EXPECT_GE(cardTaps, cardVisits - 1);
    EXPECT_LE(cardTaps, cardVisits);
    // One claim per pick; a pick made as the time ran out is not claimed yet.
    EXPECT_GE(tapsOf("CardClaimButton"), cardTaps - 1);
    EXPECT_LE(tapsOf("CardClaimButton"), cardTaps);
}

} // namespace
} // namespace Kestro
