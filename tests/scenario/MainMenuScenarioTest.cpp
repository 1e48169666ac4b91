/*
 * Runs the main scene through a GameplayRun and checks the menu, the first gift and the daily gift
 * by tapping objects found by name. MainMenuScenario holds one run per test and counts shots and
 * level starts through event subscriptions. DailyOfferScenario replaces the clock source and
 * builds a new run for each launch, so that several launches can share one data folder. Changes on
 * screen need simulated frames, so the tests wait with RunUntil until a button takes a tap, then
 * act and compare panels, game state and balance.
 */
#include "core/UtcClock.h"
#include "data/TestContent.h"
#include "gameplay/input/TapTarget.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/RigidBody.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"
#include "support/Tap.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/meta/ItemUnlockPopup.h"
#include "ui/meta/MainPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace Kestro {
namespace {

using Engine::Vector2;
using Scene::MainScene::UI::GamePanel;
using Scene::MainScene::UI::ItemUnlockPopup;
using Scene::MainScene::UI::MainPanel;

const Vector2 kFingerStart{270, 720};
// The test clock counts in seconds, so a day after the first launch is kFirstLaunch + 24 * kHour.
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kFirstLaunch = 1'760'000'000;                      // an autumn evening, UTC
const char* const kEquipToggle = "ItemUnlockPopup_ShopType_autoEquipBtn"; // as the popup names it

// Counts an object as shown when TapPoint yields a point for it, which is stricter than being
// drawn: a start button that is fading out is still visible but gives false here.
bool Shown(Testing::GameplayRun& run, std::string_view name) {
    return TapPoint(run.world(), name).has_value();
}
// The lookup is dereferenced unchecked, so the scene must already hold its UI manager.
UI::MainSceneUIManager& UiOf(Testing::GameplayRun& run) {
    return *run.world().FindObjectOfType<UI::MainSceneUIManager>();
}
// Judges only by whether Find returns an object, so the expectations of false below rest on Find
// yielding nothing for a part that is switched off.
bool Active(Testing::GameplayRun& run, std::string_view name) {
    return run.world().Find(name) != nullptr;
}

// The real main scene from a new player's first launch.
class MainMenuScenario : public testing::Test {
protected:
    // Declared before the subscriptions because their initialisers call run.world(); members are
    // built in this order and destroyed in reverse.
    Testing::GameplayRun run;
    int shots = 0;
    int starts = 0;
    Engine::Subscription shotSubscription =
        Slingshot::onObjectShot.In(run.world()).Add([this](ObjectToShoot*) { ++shots; });
    Engine::Subscription startSubscription =
        GameManager::onLevelStart.In(run.world()).Add([this] { ++starts; });

    // Ends both subscriptions while the world and the counters their handlers use still exist.
    void TearDown() override {
        shotSubscription.Reset();
        startSubscription.Reset();
    }
    // The member name hides the free function, hence the qualified call to reach the version with
    // two arguments.
    bool Shown(std::string_view name) { return Kestro::Shown(run, name); }
    UI::MainSceneUIManager& ui() { return UiOf(run); }
    GameState state() { return run.game().gameState(); }
    std::string TextOf(std::string_view name) {
        Engine::GameObject* object = run.world().Find(name);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Gives 0 to 3. A key that is missing or has no Image counts as unlit, just like one whose
    // image is disabled.
    int LitKeys() {
        int lit = 0;
        for (const char* key : {"Key0", "Key1", "Key2"}) {
            Engine::GameObject* object = run.world().Find(key);
            Engine::Image* image = object ? object->GetComponent<Engine::Image>() : nullptr;
            lit += image && image->enabled() ? 1 : 0;
        }
        return lit;
    }
    // The first launch offers a gift; claiming it leaves the menu free.
    void ClaimTheFirstGift() {
        // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(run.TapWhenShown("ClaimButton"));
        ASSERT_TRUE(run.RunUntil([&] { return Shown("StartButton"); }, 5));
    }
    // Aims at a point instead of a named object, so whatever lies on top there gets the tap; the
    // callback lets TapAt advance the run by two frames.
    void Tap(Vector2 at) {
        TestSupport::TapAt(run.world(), at, [&] { run.Frames(2); });
    }
    // Where the upgrader is drawn once the start camera has settled and it has popped up; none if it is off.
    std::optional<Vector2> UpgraderOnScreen() {
        // The projection below depends on the camera, so a point taken while it still moves would
        // no longer match the upgrader when the tap comes.
        run.Seconds(1.5f);
        Engine::GameObject* upgrader = run.level()->m_fakeUpgrader.get();
        // Being active itself is not enough: a switched-off parent also means there is nothing to
        // tap.
        if (!upgrader || !upgrader->activeInHierarchy()) return std::nullopt;
        const Engine::Vector3 at =
            Engine::Camera::main()->WorldToScreenPoint(upgrader->transform().position());
        return Vector2{at.x, at.y};
    }
};

// The same pull is made twice, in the menu and in play. It must leave the counter at 0 the first
// time and bring it to 1 the second, which shows that the menu, not a faulty gesture, held the
// shot back.
TEST_F(MainMenuScenario, ANewPlayerBootsToTheMainPanelWhereOnlyTheStartButtonStartsTheLevel) {
    ASSERT_TRUE(run.RunUntil([&] { return Shown("ClaimButton"); }, 5));
    // The gift is a popup and is tracked apart from currentPanel, so the main panel is already
    // current while the gift covers it.
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<MainPanel>());
    EXPECT_EQ(TextOf("PlayerName"), "PLAYER");
    EXPECT_EQ(TextOf("PlayerRank"), "RANK 1") << "the rank the versus banner gives";
    EXPECT_EQ(LitKeys(), 0);
    ClaimTheFirstGift();

    Tap({270, 520}); // the backdrop, over the track
    run.PullDown(kFingerStart, 0.45f);
    run.Seconds(1);
    EXPECT_EQ(state(), GameState::InMenu);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(starts, 0);
    // A kinematic body is not moved by forces, so this shows that the car itself was left parked,
    // beyond the counters staying at 0.
    EXPECT_TRUE(run.level()->car()->m_rb->isKinematic());

    ASSERT_TRUE(run.Tap("StartButton"));
    EXPECT_EQ(state(), GameState::InGame);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<GamePanel>());
    // The current panel changes with the tap, but its buttons may take taps only later, so the
    // pull waits for one of them.
    EXPECT_TRUE(run.RunUntil([&] { return Shown("HomeButton"); }, 2));
    run.PullDown(kFingerStart, 0.45f); // the same pull launches once play is on
    EXPECT_EQ(shots, 1);
}

TEST_F(MainMenuScenario, ASecondTapOnStartWhileTheMenuFadesAwayStartsNothingMore) {
    ClaimTheFirstGift();
    // Saved while the button still takes taps: once it fades, TapPoint yields nothing, and the
    // second tap must hit the same spot.
    const std::optional<Vector2> start = TapPoint(run.world(), "StartButton");
    ASSERT_TRUE(start);
    Tap(*start);
    EXPECT_FALSE(Shown("StartButton")); // still on screen, fading, but it takes no tap
    Tap(*start);
    run.Seconds(1);
    EXPECT_EQ(starts, 1);
    // When the fade is over the panel object is switched off, not merely closed to taps.
    EXPECT_FALSE(ui().GetPanel<MainPanel>()->gameObject().activeSelf());
}

TEST_F(MainMenuScenario, AFailedLevelLeadsBackToTheMenuWhoseStartButtonStartsTheNextTry) {
    ASSERT_TRUE(run.StartLevel());
    run.PullDown(kFingerStart, run.PullFor(10)); // too weak to reach the arrival
    ASSERT_TRUE(run.RunUntil([&] { return state() == GameState::EndGame; }, 20));
    // Names the first of the two buttons that takes a tap, or gives an empty string while neither
    // does, so the same lambda serves as the wait condition and as the choice of button.
    const auto wayBack = [&] {
        for (const char* button : {"NextButton", "LoseNoThanksButton"})
            if (Shown(button)) return std::string(button);
        return std::string();
    };
    ASSERT_TRUE(run.RunUntil([&] { return !wayBack().empty(); }, 10));
    ASSERT_TRUE(run.Tap(wayBack()));

    ASSERT_TRUE(run.RunUntil([&] { return Shown("StartButton"); }, 10));
    EXPECT_FALSE(Shown("ClaimButton")); // today's gift was given at the launch
    EXPECT_EQ(state(), GameState::InMenu);
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<MainPanel>());
    ASSERT_TRUE(run.Tap("StartButton"));
    EXPECT_EQ(state(), GameState::InGame);
    // One start comes from run.StartLevel() and one from the tap above.
    EXPECT_EQ(starts, 2);
}

TEST_F(MainMenuScenario, PlayAnswersAsSoonAsTheGiftStartsToGo) {
    ASSERT_TRUE(run.TapWhenShown("ClaimButton"));
    ItemUnlockPopup& gift = *ui().GetPopup<ItemUnlockPopup>();
    // Held while the reward lands, then on its way out: from then on PLAY takes the tap.
    ASSERT_TRUE(run.RunUntil([&] { return TapPoint(run.world(), "StartButton").has_value(); }, 5));
    // RunUntil stops as soon as the button takes a tap, so these two checks catch the short span
    // in which the popup is hiding but not yet switched off.
    EXPECT_TRUE(gift.isHiding());
    EXPECT_TRUE(gift.gameObject().activeSelf()) << "the popup is still going";
    ASSERT_TRUE(run.Tap("StartButton"));
    EXPECT_EQ(state(), GameState::InGame);
    EXPECT_EQ(starts, 1);
}

TEST_F(MainMenuScenario, TappingTheUpgraderPaysForItWithoutStartingTheLevel) {
    ClaimTheFirstGift();
    ApplicationManager::AddSoftCurrency(500);
    const std::optional<Vector2> point = UpgraderOnScreen();
    // The && keeps *point from being read when there is none. AnyUnder then confirms that a tap
    // target lies there, so a later failure concerns the purchase and not the aim.
    ASSERT_TRUE(point && InputControllers::TapTarget::AnyUnder(*point));

    // The balance is unsigned, so the subtraction below relies on the 500 credited above; a
    // balance of 500 must become 400.
    const std::uint64_t before = run.datas().softCurrency();
    Tap(*point);
    EXPECT_EQ(run.datas().softCurrency(), before - 100);
    EXPECT_FALSE(run.level()->isUpgraderActive());
    EXPECT_EQ(state(), GameState::InMenu);
}

// Taps one point under the gift popup, the settings and the shop, then uncovered. The last tap has
// to buy, which proves that the point was right and that the screens stopped the earlier taps.
TEST_F(MainMenuScenario, ATapOnAScreenDrawnOverTheUpgraderDoesNotBuyIt) {
    ASSERT_TRUE(run.RunUntil([&] { return Shown("ClaimButton"); }, 5));
    ApplicationManager::AddSoftCurrency(500);
    const std::optional<Vector2> upgrader = UpgraderOnScreen();
    ASSERT_TRUE(upgrader);
    const Vector2 point = *upgrader;
    const std::uint64_t beforeGift = run.datas().softCurrency();
    Tap(point); // on the gift popup's dim
    EXPECT_EQ(run.datas().softCurrency(), beforeGift) << "a popup's dim keeps the tap";
    EXPECT_TRUE(run.level()->isUpgraderActive());

    ClaimTheFirstGift();
    // The start button already takes taps while the gift is still hiding, so activePopup must also
    // be empty before another screen is opened.
    ASSERT_TRUE(run.RunUntil([&] { return !ui().activePopup && Shown("SettingsButton"); }, 5));
    for (const char* opener : {"SettingsButton", "ShopButton"}) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(run.Tap(opener));
        run.Seconds(1);
        // Read anew for each screen, so that only the tap on the covered point can make the
        // comparison fail.
        const std::uint64_t before = run.datas().softCurrency();
        Tap(point);
        EXPECT_EQ(run.datas().softCurrency(), before);
        EXPECT_TRUE(run.level()->isUpgraderActive());
        // Closes the opened screen and lets it go, so that the next opener, or the upgrader after
        // the last pass, is free to be tapped.
        ui().Back(true);
        run.Seconds(1);
    }
    Tap(point);
    EXPECT_FALSE(run.level()->isUpgraderActive()) << "uncovered, it still takes the tap";
}

TEST_F(MainMenuScenario, TheLaunchCoverLiftsOffTheLevelsStartViewWithoutASwing) {
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    // Looked up while the cover is still active and kept, since the last check reads the object
    // after it has gone inactive.
    Engine::GameObject* cover = run.world().Find("LaunchCover");
    ASSERT_TRUE(cover);
    EXPECT_FLOAT_EQ(cover->GetComponent<Engine::Image>()->alpha(), 1);
    const Engine::CameraBrain* brain = Engine::Camera::main()->GetComponent<Engine::CameraBrain>();
    // The start camera is already in charge and no blend is running while the cover is opaque, so
    // no camera move is left to be seen when it lifts.
    EXPECT_EQ(brain->activeVirtualCamera(), run.level()->m_startVirtualCamera.get());
    EXPECT_FALSE(brain->isBlending());
    run.Seconds(1);
    EXPECT_FALSE(cover->activeInHierarchy());
}

TEST_F(MainMenuScenario, BothBackdropsDarkenTheScreenOnceShown) {
    ASSERT_TRUE(run.RunUntil([&] { return Shown("ClaimButton"); }, 5));
    // A backdrop may still be fading in when the button first takes a tap, so its alpha is read a
    // second later.
    run.Seconds(1);
    for (const char* backdrop : {"MainPanelBackdrop", "ItemUnlockBackdrop"}) {
        SCOPED_TRACE(backdrop);
        Engine::GameObject* object = run.world().Find(backdrop);
        ASSERT_TRUE(object);
        // Any alpha above 0.2 passes, so the exact tint can change without touching this test.
        EXPECT_GT(object->GetComponent<Engine::Image>()->color().a, 0.2f);
    }
}

// Tries the back command on the gift, on the main panel, and forced. The first two must leave the
// screen as it was; the third raises a question, and declining it leads back to the menu.
TEST_F(MainMenuScenario, TheBackKeyDoesNothingOnTheMainPanelNorOnTheGiftUnlessForced) {
    ASSERT_TRUE(run.RunUntil([&] { return Shown("ClaimButton"); }, 5));
    run.PressBack();
    run.Seconds(1);
    EXPECT_TRUE(Shown("ClaimButton"));

    ClaimTheFirstGift();
    run.PressBack();
    run.Seconds(1);
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<MainPanel>());
    // An empty activePopup shows that the plain back key did not raise the question about leaving.
    EXPECT_EQ(ui().activePopup.get(), nullptr);
    EXPECT_TRUE(Shown("StartButton"));
    EXPECT_EQ(state(), GameState::InMenu);

    // Forced, the back command leaves the root panel: the game asks before it quits.
    ui().Back(true);
    ASSERT_TRUE(run.TapWhenShown("LeaveDeclineButton", 2));
    run.Seconds(1);
    EXPECT_EQ(ui().activePopup.get(), nullptr);
    EXPECT_TRUE(Shown("StartButton"));
}

// Launches of one player on a clock of the test's own.
class DailyOfferScenario : public testing::Test {
protected:
    // Shared by the launches of one test, so that what one run saves is there for the next.
    Testing::TempDirectory dataDir;
    // The clock source reads this field at each call, so assigning it moves the time at once.
    std::int64_t now = kFirstLaunch;

    void SetUp() override {
        UtcClock::SetSource([this] { return now; });
    }
    // The source captures this fixture but is set on UtcClock itself, so it has to be replaced
    // before the fixture is destroyed or it would keep a dangling pointer.
    void TearDown() override { UtcClock::ResetSource(); }
    // Sets the clock before building the run, so that the boot already sees the new time. The
    // tests end one run before launching the next on the same folder.
    std::unique_ptr<Testing::GameplayRun> LaunchAt(std::int64_t time) {
        now = time;
        return std::make_unique<Testing::GameplayRun>(
            1, [this](Engine::AppOptions& options) { options.dataDir = dataDir.path().string(); });
    }
    // Whether the launch offers the gift, once the menu has finished showing.
    static bool Offered(Testing::GameplayRun& run) {
        // Either button ends the wait: the claim button if a gift is offered, the start button if
        // the menu is free. EXPECT is used because ASSERT cannot stand in a function that returns
        // a value.
        EXPECT_TRUE(run.RunUntil([&] { return Shown(run, "ClaimButton") || Shown(run, "StartButton"); }, 5));
        return Shown(run, "ClaimButton");
    }
    static ItemUnlockPopup& Popup(Testing::GameplayRun& run) {
        return *UiOf(run).GetPopup<ItemUnlockPopup>();
    }
    // The type indexes the array without a bounds check, so pass only a valid content type, such
    // as the popup's unlockItemType().
    static int Worn(Testing::GameplayRun& run, int type) {
        return run.datas()
            .unlockableContentDataArray()[static_cast<std::size_t>(type)]
            .currentUnlockableContentID;
    }
    // Waits until the popup object is switched off, which comes later than the moment it starts
    // hiding.
    static void WaitUntilClosed(Testing::GameplayRun& run) {
        EXPECT_TRUE(run.RunUntil([&] { return !Popup(run).gameObject().activeSelf(); }, 5));
    }
};

TEST_F(DailyOfferScenario, TheGiftComesOnceEveryTwentyFourHours) {
    struct Launch {
        std::int64_t at;
        bool offered;
    };
    // Order matters, as each launch builds on what the earlier ones saved, and no gift is claimed
    // here: offering it is enough to use it up. In seconds, the gift at 0 blocks 43200 and 86340;
    // the one at 86460 starts a new period, so 108000, only 21540 later, gets none.
    const Launch launches[] = {{kFirstLaunch, true},
                               {kFirstLaunch + 12 * kHour, false},
                               {kFirstLaunch + 24 * kHour - 60, false},
                               {kFirstLaunch + 24 * kHour + 60, true},
                               {kFirstLaunch + 30 * kHour, false}};
    for (const Launch& launch : launches) {
        // Labels a failure with the seconds since the first launch, such as 43200 for the launch
        // twelve hours later.
        SCOPED_TRACE(launch.at - kFirstLaunch);
        auto run = LaunchAt(launch.at);
        EXPECT_EQ(Offered(*run), launch.offered);
        if (!launch.offered) continue;
        // An item while one remains to be won, under the gift's own title.
        EXPECT_TRUE(Active(*run, "ItemIcon"));
        EXPECT_FALSE(Active(*run, "SoftCurrencyContainer"));
        EXPECT_TRUE(Active(*run, "OneTimeOfferTitle"));
        EXPECT_FALSE(Active(*run, "ClassicTitle"));
    }
}

TEST_F(DailyOfferScenario, TheUsedUpGiftReachesTheDiskWithinASecondWithoutAQuit) {
    auto run = LaunchAt(kFirstLaunch);
    ASSERT_TRUE(Offered(*run));
    run->Seconds(1.1f);
    std::string text;
    // The run is still alive here, so a save made on quitting cannot be what wrote the date. The
    // file holds an encoded stream and must be decoded before it is parsed as JSON.
    ASSERT_TRUE(Engine::DecodeStringStream(Testing::ReadBytes(dataDir.path() / "product.sav"), text));
    EXPECT_GE(nlohmann::json::parse(text).at("lastDailyGiftDate").get<std::int64_t>(), kFirstLaunch);
}

TEST_F(DailyOfferScenario, ClaimingGrantsTheItemAndWearsItOnlyWhileTheTickStays) {
    for (const bool keepTick : {true, false}) {
        SCOPED_TRACE(keepTick ? "tick kept" : "tick removed");
        // Each pass needs its own folder: a second launch on the same one at the same time would
        // find the gift used up. Declared before the run, the folder also outlives it.
        Testing::TempDirectory fresh;
        auto run = std::make_unique<Testing::GameplayRun>(
            1, [&](Engine::AppOptions& options) { options.dataDir = fresh.path().string(); });
        ASSERT_TRUE(Offered(*run));
        const ItemUnlockPopup& popup = Popup(*run);
        const int type = popup.unlockItemType(), index = popup.unlockableContentId();
        // Noted before the claim, so that the pass without the tick can show that the worn item
        // stayed the same.
        const int wornBefore = Worn(*run, type);
        // If the item were already owned, the check after the claim would pass without proving
        // that anything was granted.
        ASSERT_FALSE(run->datas().IsContentUnlocked(type, index));
        ASSERT_TRUE(popup.AutoEquip());
        if (!keepTick) {
            ASSERT_TRUE(run->Tap(kEquipToggle));
        }
        EXPECT_EQ(popup.AutoEquip(), keepTick);

        ASSERT_TRUE(run->Tap("ClaimButton"));
        EXPECT_TRUE(run->datas().IsContentUnlocked(type, index));
        EXPECT_EQ(Worn(*run, type), keepTick ? index : wornBefore);
        EXPECT_FALSE(run->Tap("ClaimButton")); // the claim is made once; the popup goes
        WaitUntilClosed(*run);
    }
}

TEST_F(DailyOfferScenario, TheNextGiftStartsTickedWhateverTheLastOneWas) {
    {
        // The block ends this run before the next launch opens the same folder. The tick is
        // removed here because that is the choice that must not carry over.
        auto run = LaunchAt(kFirstLaunch);
        ASSERT_TRUE(Offered(*run));
        ASSERT_TRUE(run->Tap(kEquipToggle));
        ASSERT_FALSE(Popup(*run).AutoEquip());
    }
    auto run = LaunchAt(kFirstLaunch + 25 * kHour);
    ASSERT_TRUE(Offered(*run));
    EXPECT_TRUE(Popup(*run).AutoEquip());
}

TEST_F(DailyOfferScenario, WithEveryItemOwnedTheGiftIsFiveHundredCoins) {
    {
        // The unlocks are made in one launch and matter in the next, so they have to survive
        // through the data folder.
        auto run = LaunchAt(kFirstLaunch);
        ASSERT_TRUE(Offered(*run));
        GameDatas& datas = run->datas();
        for (int type = 0; type < kUnlockableContentTypeCount; ++type)
            for (int index = 0; index < static_cast<int>(datas.GetUnlockableContentArray(type).size());
                 ++index)
                datas.UnlockContent(type, index);
        ASSERT_FALSE(datas.HasRandomUnlockableContentRemaining());
    }
    auto run = LaunchAt(kFirstLaunch + 25 * kHour);
    ASSERT_TRUE(Offered(*run));
    EXPECT_TRUE(Active(*run, "SoftCurrencyContainer"));
    EXPECT_FALSE(Active(*run, "ItemIcon"));
    EXPECT_FALSE(Active(*run, kEquipToggle));
    EXPECT_EQ(run->world().Find("GiftCoinAmount")->GetComponent<Engine::Text>()->text(), "500");

    // The label and the payout are checked apart: the text reads 500, and the balance must rise by
    // as much, for example from 500 to 1000.
    const std::uint64_t before = run->datas().softCurrency();
    ASSERT_TRUE(run->Tap("ClaimButton"));
    EXPECT_EQ(run->datas().softCurrency(), before + 500);
    WaitUntilClosed(*run);
}

} // namespace
} // namespace Kestro
