/*
 * Plays visits to the chest room by tapping its screen in simulated time, and checks keys, coins,
 * items and the way out against the player's data. The room deals out its chests when its object
 * is activated, so a test sets ads, ownership and the coin table before that. Tests of taps and
 * timing open the room through the manager and wait for its opening to end; tests of what the
 * chests hold only switch the room's object on and off, which deals anew each time.
 */
#include "ui/meta/ChestRoomPanel.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/ChestRoomBuilder.h"
#include "content/screens/ItemUnlockPopupBuilder.h"
#include "core/ApplicationManager.h"
#include "data/SaveFile.h"
#include "data/TestContent.h"
#include "gameplay/bot/ScreenTaps.h"
#include "gameplay/effects/FXManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AdvanceSeconds.h"
#include "support/Tap.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/meta/ChestBehaviour.h"
#include "ui/meta/MainPanel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Kestro::Scene::MainScene::UI {
namespace {

constexpr double kFrame = 1.0 / 60;
// The keys of the opening, the unfolding banner and the blocks sliding in.
constexpr double kOpeningSeconds = 3.5;
// Eight different entries for the eight chests beside the best one, so that a visit can show each
// entry once. The largest, 80, is what the best chest pays when it holds coins.
const std::vector<int> kCoinTable = {10, 20, 30, 40, 50, 60, 70, 80};

using RewardType = ChestRoomPanel::RewardType;

// The chest room, the item unlock popup and a main panel to leave for, over a small catalogue, with the
// screen fade.
class ChestRoomTest : public testing::Test {
protected:
    // Declared before the world and so destroyed after it, which keeps the content alive for as
    // long as the objects that use it. The raw pointers below own nothing.
    Testing::TestContent content;
    Engine::World world;
    ApplicationManager* application = nullptr;
    Content::UiRoot ui;
    ChestRoomPanel* room = nullptr;
    MainPanel* mainPanel = nullptr;

    void SetUp() override {
        // Tests that need another table change it later through this same config, which the
        // application shares.
        content.config->ui.chestSmallCoinsGainArray = kCoinTable;
        application = &world.CreateGameObject("ApplicationManager")
                           .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        TestSupport::AdvanceSeconds(world, 0.1);
        BuildFade();
        world.BeginBatch();
        ui = Content::BuildUiRoot(world);
        Content::BuildChestRoom(world, ui);
        Content::BuildItemUnlockPopup(world, ui);
        Engine::GameObject& main = world.CreateGameObject("MainPanel", ui.panelLayer);
        Engine::RectTransform::Ensure(main).Stretch();
        mainPanel = &main.AddComponent<MainPanel>();
        ui.manager->m_panels.push_back(mainPanel);
        world.EndBatch();
        room = ui.manager->GetPanel<ChestRoomPanel>();
        // Today's gift is taken, so the main panel offers no popup over the room when it comes back.
        content.datas->UpdateLastDailyGiftDate();
    }

    // The room is left under this fade, so tests that wait for the main panel add the fade's
    // duration to their wait. The high sort order is there to draw it over the other canvases.
    void BuildFade() {
        Engine::GameObject& canvas = world.CreateGameObject("FadeCanvas");
        canvas.AddComponent<Engine::Canvas>().setSortOrder(1000);
        Engine::GameObject& fade = world.CreateGameObject("Fade", &canvas.transform());
        Engine::RectTransform::Ensure(fade).Stretch();
        auto& image = fade.AddComponent<Engine::Image>();
        world.CreateGameObject("FXManager")
            .AddComponent<FXManager>(&image, std::vector{Engine::Color::Clear(), Engine::Color::Black()});
    }
    // Every Shop item owned, so the best chest holds coins.
    void OwnEveryItem() {
        // Three categories of five items have to cover the Shop items of the test catalogue: with
        // one left unowned the best chest would hold an item again, and the tests that count on
        // coins would fail.
        for (int type = 0; type < 3; ++type)
            for (int index = 0; index < 5; ++index)
                content.datas->UnlockContent(type, index);
    }
    // The wait belongs to the opening, since the chests take no taps until it is over.
    void OpenRoom() {
        ui.manager->OpenPanel<ChestRoomPanel>();
        TestSupport::AdvanceSeconds(world, kOpeningSeconds);
    }
    // False means that the object cannot be tapped now, which some tests expect. The callback
    // gives the tap its frames, so a little simulated time can pass inside a call.
    bool Tap(const std::string& name) {
        return TestSupport::Tap(world, name, [&] { world.Frame(kFrame); });
    }
    ChestBehaviour& Chest(int i) { return *room->m_chestBehaviours[i]; }
    // The chest objects in grid order, skipping the best one, as a player who avoids it would tap them.
    std::vector<std::string> OrdinaryChests() {
        // The names rely on the object at place i of the list being called "Chest" plus i. Tests
        // get the place back by cutting off the first five letters: "Chest7" gives 7.
        std::vector<std::string> names;
        for (std::size_t i = 0; i < room->m_chestBehaviours.size(); ++i)
            if (!room->m_chestBehaviours[i]->isBestReward()) names.push_back("Chest" + std::to_string(i));
        return names;
    }
    // Gives -1 when no chest is marked as the best, so the result has to be checked before it
    // serves as an index.
    int BestChest() {
        for (std::size_t i = 0; i < room->m_chestBehaviours.size(); ++i)
            if (room->m_chestBehaviours[i]->isBestReward()) return static_cast<int>(i);
        return -1;
    }
    int KeysShown() {
        int shown = 0;
        // A key counts only when it has practically reached full size: one still growing at 0.5
        // adds 0. The limit of 0.99 leaves room for rounding at the end of the growth.
        for (auto& key : room->m_keyRectTfmArray)
            shown += key->localScale().x > 0.99f;
        return shown;
    }
    // Looks before it runs a frame, so a target already there costs no time. A limit of 3 s means
    // about 180 frames before it gives up.
    bool RunUntilTappable(const std::string& name, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += kFrame) {
            if (TapPoint(world, name)) return true;
            world.Frame(kFrame);
        }
        return false;
    }
    bool Current(const Kestro::UI::AUIPanel* panel) { return ui.manager->currentPanel.get() == panel; }
};

TEST_F(ChestRoomTest, TheOpeningRefusesTapsThenHandsOverThreeKeysAndBackLeavesTheRoomAlone) {
    // An old save may hold more keys than are ever banked; a visit still hands over three.
    content.datas->setKeyCount(7);
    ui.manager->OpenPanel<ChestRoomPanel>();
    TestSupport::AdvanceSeconds(world, 1);
    EXPECT_FALSE(Tap("Chest0")) << "the keys of the opening are still coming";
    // The rest of the opening: 3.5 - 1 = 2.5 s.
    TestSupport::AdvanceSeconds(world, kOpeningSeconds - 1);
    EXPECT_EQ(room->remainingKeys(), 3);
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_FLOAT_EQ(room->m_keyContainerCanvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(room->m_bestRewardCanvasGroup->alpha(), 1);
    EXPECT_FALSE(room->m_bestRewardCheck->gameObject().activeSelf());
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(TapPoint(world, "Chest" + std::to_string(i)).has_value()) << i;
    // With keys still in hand there must be no button for leaving.
    EXPECT_FALSE(TapPoint(world, "ChestRoomDeclineButton").has_value());

    Engine::InputSystem::Of(world).SetKey(Engine::Key::Escape, true);
    // The key is held for several frames, and the half second after its release gives a wrongly
    // started exit time to show.
    TestSupport::AdvanceSeconds(world, 0.1);
    Engine::InputSystem::Of(world).SetKey(Engine::Key::Escape, false);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_TRUE(Current(room));
    EXPECT_TRUE(room->gameObject().activeSelf());
    EXPECT_EQ(content.datas->keyCount(), 7) << "nothing is spent before a chest is opened";
}

TEST_F(ChestRoomTest, CoinChestsPayHalfASecondAfterOpeningAndTheFirstSpendsTheBankedKeys) {
    // Without reward offers the third chest ends the visit, which the last part of this test waits
    // for.
    content.config->application.enableAds = false;
    content.datas->setKeyCount(3);
    OpenRoom();
    const std::vector<std::string> chests = OrdinaryChests();
    std::uint64_t expected = 0;
    // The keys left after the three taps are 2, 1 and 0, while the banked count is 0 from the
    // first tap on.
    for (int opened = 0; opened < 3; ++opened) {
        const int index = std::stoi(chests[opened].substr(5));
        ASSERT_TRUE(Tap(chests[opened]));
        EXPECT_EQ(content.datas->keyCount(), 0);
        EXPECT_TRUE(Chest(index).isRevealed());
        EXPECT_EQ(room->remainingKeys(), 2 - opened);
        EXPECT_EQ(content.datas->softCurrency(), expected) << "paid only once the chest is open";
        TestSupport::AdvanceSeconds(world, 0.5);
        // Added only after the half second, so the check right after the next tap still compares
        // with the balance before that chest.
        expected += static_cast<std::uint64_t>(Chest(index).coins());
        EXPECT_EQ(content.datas->softCurrency(), expected);
        if (opened < 2) {
            // The result is ignored on purpose: whether or not an open chest still takes the tap,
            // the key count must not change. The third chest is left out, as no key remains by
            // then.
            Tap(chests[opened]);
            EXPECT_EQ(room->remainingKeys(), 2 - opened) << "an open chest takes no second key";
        }
        TestSupport::AdvanceSeconds(world, 0.2);
    }
    EXPECT_EQ(KeysShown(), 0);
    EXPECT_FALSE(room->m_bestRewardCheck->gameObject().activeSelf());
    // Left under the fade once the last amount has counted up.
    TestSupport::AdvanceSeconds(world, content.config->ui.defaultCounterGainTimer);
    EXPECT_TRUE(Current(room));
    // A pause of 0.7 s and the fade follow the count-up, with 0.1 s to spare. The check before
    // this wait makes sure that the room does not leave while the amount is still counting.
    TestSupport::AdvanceSeconds(world, 0.7 + content.config->ui.fadeTransitionDuration + 0.1);
    EXPECT_TRUE(Current(mainPanel)) << "without reward offers the room is left after the third chest";
    EXPECT_FALSE(room->gameObject().activeSelf());
    EXPECT_EQ(content.datas->softCurrency(), expected);
}

TEST_F(ChestRoomTest, TheNextVisitFindsEveryChestClosedAgainWithThreeKeys) {
    content.config->application.enableAds = false;
    // With every item owned the best chest pays coins, so no popup comes between the three taps.
    OwnEveryItem();
    OpenRoom();
    const std::vector<std::string> chests = {"Chest" + std::to_string(BestChest()), OrdinaryChests()[0],
                                             OrdinaryChests()[1]};
    for (const std::string& chest : chests) {
        ASSERT_TRUE(Tap(chest));
        TestSupport::AdvanceSeconds(world, 0.6);
    }
    TestSupport::AdvanceSeconds(world, content.config->ui.defaultCounterGainTimer + 1.5);
    ASSERT_TRUE(Current(mainPanel));

    // The same room object is opened again, so whatever the first visit left behind would show
    // here: the banner's tick, the buttons, open chests or their amounts.
    OpenRoom();
    EXPECT_EQ(room->remainingKeys(), 3);
    EXPECT_EQ(KeysShown(), 3);
    EXPECT_FALSE(room->m_bestRewardCheck->gameObject().activeSelf());
    EXPECT_LT(room->m_btnContainerCanvasGroup->alpha(), 0.01f);
    const auto closed = ui.style->Sprite("chest_closed");
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Chest(i).isRevealed());
        EXPECT_EQ(Chest(i).m_chestImage->sprite(), closed);
        EXPECT_EQ(Chest(i).m_coinsHolder->localScale().x, 0);
        EXPECT_TRUE(TapPoint(world, "Chest" + std::to_string(i)).has_value());
    }
}

TEST_F(ChestRoomTest, CoinsStillOwedArePaidWhenTheRoomGoesAwayFirst) {
    content.config->application.enableAds = true;
    // Counted from the last chest's tap, the decline comes at about 0.3 s, the fade ends at about
    // 0.35 s and the check follows at about 0.4 s, all before the payment due at 0.5 s. A longer
    // fade would let the coins be paid in the ordinary way and the test would prove nothing.
    content.config->ui.fadeTransitionDuration = 0.05f;
    OpenRoom();
    const std::vector<std::string> chests = OrdinaryChests();
    std::uint64_t expected = 0;
    for (int opened = 0; opened < 3; ++opened) {
        ASSERT_TRUE(Tap(chests[opened]));
        expected += static_cast<std::uint64_t>(Chest(std::stoi(chests[opened].substr(5))).coins());
        // The first two chests get the time to pay, so only the third is still owed when the room
        // goes.
        if (opened < 2) TestSupport::AdvanceSeconds(world, 0.6);
    }
    // Declined as soon as it can be seen: a short fade covers the room before the last chest's half
    // second is up.
    TestSupport::AdvanceSeconds(world, 0.3);
    ASSERT_TRUE(Tap("ChestRoomDeclineButton"));
    TestSupport::AdvanceSeconds(world, 0.1);
    ASSERT_TRUE(Current(mainPanel));
    EXPECT_FALSE(room->gameObject().activeSelf());
    EXPECT_EQ(content.datas->softCurrency(), expected);
    // Runs past the moment at which the last chest would have paid by itself.
    TestSupport::AdvanceSeconds(world, 1);
    EXPECT_EQ(content.datas->softCurrency(), expected) << "and not paid twice";
}

TEST_F(ChestRoomTest, CoinsStillOwedReachTheFileWhenTheGameGoesToTheBackground) {
    OwnEveryItem();
    OpenRoom();
    const std::string chest = OrdinaryChests()[0];
    ASSERT_TRUE(Tap(chest));
    const auto coins = static_cast<std::uint64_t>(Chest(std::stoi(chest.substr(5))).coins());
    // Paused straight after the tap, while the half second before the payment is still running.
    world.ApplicationPause(true);
    SavedDatas onDisk;
    // Read back from the file, because the balance in memory would not show that anything was
    // written. A failed load stops the test here, before a default record is compared.
    ASSERT_EQ(SaveFile::InDataDirectory().Load(onDisk), SaveFile::LoadOutcome::Loaded);
    EXPECT_EQ(onDisk.softCurrency, coins);
    world.ApplicationPause(false);
    // Takes the resumed game past the half second, when a payment still waiting would come a
    // second time.
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_EQ(content.datas->softCurrency(), coins) << "and not paid twice";
}

TEST_F(ChestRoomTest, TheOfferComesOnceAndGivesThreeFreshKeysNeverMore) {
    content.config->application.enableAds = true;
    // Made available before the room opens, with time for the application to take note of it, so
    // that the offer can appear after the third chest.
    application->SetRewardedAvailable(true);
    TestSupport::AdvanceSeconds(world, 1.1); // the reward poll notices
    OpenRoom();
    const std::vector<std::string> chests = OrdinaryChests();
    for (int opened = 0; opened < 3; ++opened) {
        ASSERT_TRUE(Tap(chests[opened]));
        TestSupport::AdvanceSeconds(world, 0.6);
    }
    EXPECT_TRUE(Current(room));
    EXPECT_TRUE(TapPoint(world, "RewardedKeysButton").has_value());
    EXPECT_LT(room->m_keyContainerCanvasGroup->alpha(), 0.01f);
    // Only the chest's state counts here, so the tap's own result is not checked.
    Tap(chests[3]);
    EXPECT_FALSE(Chest(std::stoi(chests[3].substr(5))).isRevealed())
        << "no key left until the offer is taken";

    ASSERT_TRUE(Tap("RewardedKeysButton"));
    EXPECT_FALSE(Tap("RewardedKeysButton")) << "the offer goes as it is taken";
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_EQ(room->remainingKeys(), 3);
    EXPECT_EQ(KeysShown(), 3);
    // The second set of keys opens places 3 to 5 of the ordinary chests, which makes 3 + 3 = 6
    // used keys. Two ordinary chests and the best one stay closed, so the visit ends for want of
    // keys and not of chests.
    for (int opened = 3; opened < 6; ++opened) {
        ASSERT_TRUE(Tap(chests[opened]));
        TestSupport::AdvanceSeconds(world, 0.6);
    }
    EXPECT_EQ(room->usedKeys(), 6);
    EXPECT_FALSE(TapPoint(world, "RewardedKeysButton").has_value()) << "once per visit";
    // The wait is the sum of the count-up, the 0.7 s pause and the fade, with 0.1 s to spare.
    TestSupport::AdvanceSeconds(world, content.config->ui.defaultCounterGainTimer + 0.7 +
                                           content.config->ui.fadeTransitionDuration + 0.1);
    EXPECT_TRUE(Current(mainPanel));
}

TEST_F(ChestRoomTest, DecliningTheOfferLeavesAtOnce) {
    // Ads are on but no rewarded one is announced; the decline button has to be there all the
    // same.
    content.config->application.enableAds = true;
    OpenRoom();
    const std::vector<std::string> chests = OrdinaryChests();
    for (int opened = 0; opened < 3; ++opened) {
        const std::string& chest = chests[opened];
        ASSERT_TRUE(Tap(chest));
        TestSupport::AdvanceSeconds(world, 0.6);
    }
    ASSERT_TRUE(Tap("ChestRoomDeclineButton"));
    // Only the fade is waited for. When the room leaves by itself the count-up and a pause come
    // first, so this short wait is what shows that declining skips them.
    TestSupport::AdvanceSeconds(world, content.config->ui.fadeTransitionDuration + 0.1);
    EXPECT_TRUE(Current(mainPanel));
}

TEST_F(ChestRoomTest, TheBestChestIsAlwaysOneOfTheChestsTheRoomHas) {
    // A room authored with four chests: the best one must still be among them.
    for (std::size_t i = 4; i < room->m_chestBehaviours.size(); ++i)
        room->m_chestBehaviours[i]->gameObject().SetActive(false);
    // Cut down only after the surplus chests are switched off, since the list is how they are
    // reached.
    room->m_chestBehaviours.resize(4);
    std::set<int> places;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeded before the activation, because that is when the best chest is drawn. Fixed seeds
        // give the same places on every run, so the set can be compared exactly.
        Engine::Random::InitState(seed);
        room->gameObject().SetActive(true);
        EXPECT_GE(BestChest(), 0) << "seed " << seed;
        places.insert(BestChest());
        // Switched off so that the next activation is a new visit with a new draw.
        room->gameObject().SetActive(false);
    }
    // Forty seeded visits put it behind every chest, the last one included.
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(ChestRoomTest, OrdinaryChestsShowDistinctEntriesAndTheBestTheLargest) {
    // Leaves no item to win, so all nine chests hold coins and can be compared with the table.
    OwnEveryItem();
    struct Case {
        const char* name;
        std::vector<int> table;
    };
    const Case cases[] = {
        {"a table of eight, each entry once", kCoinTable},
        {"a short table is drawn again rather than running dry", {5, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed while the room is off, so that the activation below deals from this case's
        // table.
        content.config->ui.chestSmallCoinsGainArray = c.table;
        room->gameObject().SetActive(true);
        std::vector<int> drawn;
        for (int i = 0; i < 9; ++i) {
            ChestBehaviour& chest = Chest(i);
            ASSERT_EQ(chest.rewardType(), RewardType::SOFTCURRENCY);
            EXPECT_EQ(chest.m_coinsText->text(), std::to_string(chest.coins()));
            // The best chest is held against the room's largest amount and then left out, which
            // leaves 9 - 1 = 8 amounts drawn from the table.
            if (chest.isBestReward()) {
                EXPECT_EQ(chest.coins(), room->chestBiggestGemReward());
                continue;
            }
            EXPECT_NE(std::find(c.table.begin(), c.table.end(), chest.coins()), c.table.end());
            drawn.push_back(chest.coins());
        }
        EXPECT_EQ(drawn.size(), 8u);
        // Distinct amounts can be asked for only when the table has enough entries: eight chests
        // drawing from {5, 7, 9} must repeat some.
        if (c.table.size() >= drawn.size()) {
            // Sorting brings equal amounts next to each other, where adjacent_find would meet
            // them.
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
        }
        room->gameObject().SetActive(false);
    }
}

TEST_F(ChestRoomTest, TheBannerShowsTheBestChestsItemOrItsCoins) {
    // Type 1 and index 3 name the catalogue item with the id "item1_3", which the first case
    // expects.
    content.config->ui.firstChestItemTypeIndex = 1;
    content.config->ui.firstChestItemIndex = 3;
    struct Case {
        const char* name;
        bool gotFirstChestItem;
        bool firstItemOwned;
        bool everythingOwned;
        std::optional<std::string> expectedItem; // empty: the item is drawn at random
        RewardType expectedType;
    };
    const Case cases[] = {
        {"the first chest item until it is got", false, false, false, "item1_3", RewardType::ITEM},
        {"a random item once it is got", true, true, false, std::nullopt, RewardType::ITEM},
        {"a random item when it is owned already", false, true, false, std::nullopt, RewardType::ITEM},
        {"coins when nothing is left to win", true, true, true, std::nullopt, RewardType::SOFTCURRENCY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left an empty record behind, so it is repaired before anything is
        // unlocked in it.
        content.datas->RepairSavedDatas();
        content.datas->setHaveGotFirstChestSkin(c.gotFirstChestItem);
        if (c.firstItemOwned) content.datas->UnlockContent(1, 3);
        // Written again so that the case's value holds whatever the unlocking did to the flag. The
        // third case needs the item owned while the flag is still false.
        content.datas->setHaveGotFirstChestSkin(c.gotFirstChestItem);
        if (c.everythingOwned) OwnEveryItem();
        room->gameObject().SetActive(true);
        EXPECT_EQ(room->bestRewardType(), c.expectedType);
        const int best = BestChest();
        ASSERT_GE(best, 0);
        EXPECT_EQ(Chest(best).rewardType(), c.expectedType);
        EXPECT_EQ(room->m_skinRewardHolder->activeSelf(), c.expectedType == RewardType::ITEM);
        EXPECT_EQ(room->m_coinsRewardHolder->activeSelf(), c.expectedType == RewardType::SOFTCURRENCY);
        if (c.expectedType == RewardType::ITEM) {
            const UnlockableContent* item = room->winnable();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(Chest(best).skin(), item);
            // A random draw has no fixed id to compare; for it the checks on claim type and
            // ownership below have to do.
            if (c.expectedItem) {
                EXPECT_EQ(item->id, *c.expectedItem);
            }
            EXPECT_EQ(item->claimType, ClaimType::Shop);
            EXPECT_FALSE(content.datas->IsContentUnlocked(*item)) << "the best reward is one not owned yet";
        } else {
            EXPECT_EQ(room->winnable(), nullptr);
            EXPECT_EQ(room->m_coinsRewardText->text(), "80");
        }
        room->gameObject().SetActive(false);
        // Drops what this case unlocked, so that the next one does not start with its items.
        content.datas->ReplaceSavedDatas({});
    }
}

// Whether the player unticks the equip toggle before claiming.
class ChestRoomItemTest : public ChestRoomTest, public testing::WithParamInterface<bool> {};

TEST_P(ChestRoomItemTest, TheBestChestsItemIsGivenThroughThePopupAndWornOnlyIfTheToggleStaysTicked) {
    const bool untick = GetParam();
    content.config->application.enableAds = false;
    OpenRoom();
    const UnlockableContent* item = room->winnable();
    ASSERT_NE(item, nullptr);
    // Noted while the room still offers the item; the checks after the claim ask the player's data
    // by these two numbers.
    const int type = static_cast<int>(item->unlockableContentType),
              index = content.datas->GetContentIndex(*item);
    ASSERT_TRUE(Tap("Chest" + std::to_string(BestChest())));
    EXPECT_TRUE(room->m_bestRewardCheck->gameObject().activeInHierarchy());
    // Waits for the button instead of a fixed time, so the test does not depend on how long the
    // popup takes to appear.
    ASSERT_TRUE(RunUntilTappable("ClaimButton", 3));
    TestSupport::AdvanceSeconds(world, 0.5); // the popup has grown to its size
    EXPECT_FALSE(content.datas->IsContentUnlocked(type, index)) << "nothing is given before the claim";
    if (untick) {
        ASSERT_TRUE(Tap("ItemUnlockPopup_ShopType_autoEquipBtn"));
    }
    ASSERT_TRUE(Tap("ClaimButton"));
    EXPECT_TRUE(content.datas->IsContentUnlocked(type, index));
    const int worn = content.datas->unlockableContentDataArray()[type].currentUnlockableContentID;
    // Compares two truths, so both ways are tested: left ticked, the item must be the worn one;
    // unticked, another must be.
    EXPECT_EQ(worn == index, !untick);
    // The popup closes a second after the claim; the room goes on with the keys left.
    TestSupport::AdvanceSeconds(world, 2);
    EXPECT_TRUE(Current(room));
    EXPECT_FALSE(ui.manager->activePopup);
    ASSERT_TRUE(Tap(OrdinaryChests()[0]));
    // Three keys less the best chest's and this one's leave 1.
    EXPECT_EQ(room->remainingKeys(), 1);
}

// The parameter says whether to untick, so false is the run named LeftTicked.
INSTANTIATE_TEST_SUITE_P(Toggle, ChestRoomItemTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unticked" : "LeftTicked";
                         });

TEST_F(ChestRoomTest, OpeningTheBestChestTicksTheBanner) {
    // Makes the best chest pay coins; with an item in it a popup would follow instead of the
    // payment checked below.
    OwnEveryItem();
    OpenRoom();
    ASSERT_TRUE(Tap("Chest" + std::to_string(BestChest())));
    EXPECT_TRUE(room->m_bestRewardCheck->gameObject().activeInHierarchy());
    TestSupport::AdvanceSeconds(world, 0.6);
    // The largest entry of the table, paid within the 0.6 s because the delay is half a second.
    EXPECT_EQ(content.datas->softCurrency(), 80u);
}

TEST_F(ChestRoomTest, ANegativeAmountPaysNothingInsteadOfWrappingTheBalance) {
    OwnEveryItem();
    // All eight entries are negative, so it does not matter which ordinary chest is tapped.
    content.config->ui.chestSmallCoinsGainArray = std::vector<int>(8, -50);
    // Starting from 1000 shows a subtraction as well: a chest that took its amount away would
    // leave 950.
    content.datas->setSoftCurrency(1000);
    OpenRoom();
    ASSERT_TRUE(Tap(OrdinaryChests()[0]));
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_EQ(content.datas->softCurrency(), 1000u);
}

} // namespace
} // namespace Kestro::Scene::MainScene::UI
