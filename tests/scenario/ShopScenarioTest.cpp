/*
 * Plays the shop of the real main scene by taps and checks prices, ownership, pages, item buttons,
 * the preview rig and the save. A test may first edit a private copy of the shipped assets, which
 * has to be in place before the run is built and to outlast it. Launch then claims the first gift,
 * resets what the player owns and sets the coins. From there tests open the shop, choose a tab and
 * compare its state with the player's data. Purchases change the data at the tap, while wearing
 * the item waits for the unlock sequence, so simulated time passes between those checks.
 */
#include "core/GameAssets.h"
#include "core/GameLayers.h"
#include "data/TestContent.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/Image.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/MainPanel.h"
#include "ui/meta/PagePoint.h"
#include "ui/meta/PagePointManager.h"
#include "ui/meta/ShopPanel.h"
#include "ui/meta/ShopPreviewContainer.h"
#include "ui/meta/SkinBtn.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace Kestro {
namespace {

using Json = nlohmann::ordered_json;
using Scene::MainScene::UI::MainPanel;
using Scene::MainScene::UI::ShopPanel;
using Scene::MainScene::UI::SkinBtn;

// Places in the catalogue and in the player's ownership list. Object names count types from one,
// so trails (2) are TYPE3, and the item's own number follows directly: Shop_TYPE120Btn is paint
// 20.
constexpr int kPaints = 0, kAccessories = 1, kTrails = 2;
// The unlock sequence of an item button, with a little room.
constexpr float kUnlockSeconds = 1.8f;
// The shop's show, its containers' slide and its tab bar's layout, with a little room.
constexpr float kShowSeconds = 0.7f;
// Where the preview is on a 540x960 screen.
const Engine::Vector2 kPreviewCentre{270, 715};

// The shipped assets in a directory of their own, changed by one edit, for as long as it lives.
class ScratchAssets {
public:
    // Copies the whole directory, then rewrites just the two JSON files through the edit. The
    // ordered JSON type keeps their keys in the order they had.
    explicit ScratchAssets(const std::function<void(Json& config, Json& catalogue)>& edit)
        : m_original(Engine::AssetDirectory::path()) {
        std::filesystem::copy(m_original, m_directory.path(), std::filesystem::copy_options::recursive);
        Json config = Json::parse(Testing::ReadBytes(m_original / "config.json"));
        Json catalogue = Json::parse(Testing::ReadBytes(m_original / "catalogue.json"));
        edit(config, catalogue);
        Testing::WriteBytes(m_directory.path() / "config.json", config.dump(2));
        Testing::WriteBytes(m_directory.path() / "catalogue.json", catalogue.dump(2));
        // Comes last: if copying, parsing or the edit throws, no destructor runs for this object,
        // and the asset path is still the original one.
        Engine::AssetDirectory::Set(m_directory.path());
    }
    // The body runs before the members are destroyed, so the path is back on the original before
    // the temporary directory goes.
    ~ScratchAssets() { Engine::AssetDirectory::Set(m_original); }

private:
    Testing::TempDirectory m_directory;
    std::filesystem::path m_original;
};

// Paints enough for three pages of ten: 24 bought with coins and the gold one of a tournament.
void ThreePagesOfPaints(Json&, Json& catalogue) {
    Json& paints = catalogue["unlockableContentInfoArray"][0]["unlockableContentArray"];
    // A copy, not a reference: push_back may move the array's elements and leave a reference into
    // it dangling.
    const Json model = paints[1];
    for (int i = 0; i < 16; ++i) {
        Json extra = model;
        // Each id must be its own, since the copies are otherwise equal to the model.
        extra["id"] = "paint_extra_" + std::to_string(i);
        paints.push_back(extra);
    }
}

// This one flag turns the shop's reward offers on: the wide row and the free coins.
void WithAds(Json& config, Json&) {
    config["application"]["enableAds"] = true;
}

// Accessories for exactly one full grid page (ten) and a wide row of three.
void TenAccessoriesAndThreeRewards(Json& config, Json& catalogue, bool ads) {
    config["application"]["enableAds"] = ads;
    Json& items = catalogue["unlockableContentInfoArray"][1]["unlockableContentArray"];
    const Json model = items[1];
    // Two shop items fill the grid up to ten, and the reward item is the third of the wide row.
    // The id takes the array's size at that moment, so each one differs.
    for (const char* claim : {"Shop", "Shop", "RV"}) {
        Json extra = model;
        extra["id"] = std::string("accessory_extra_") + std::to_string(items.size());
        extra["claimType"] = claim;
        items.push_back(extra);
    }
}

// The real main scene; once the first gift is claimed, the player owns only the starting items.
class ShopScenario : public testing::Test {
protected:
    // Declared before run and so destroyed after it, as the run plays from these assets.
    std::unique_ptr<ScratchAssets> assets;
    std::unique_ptr<Testing::GameplayRun> run;

    void Launch(std::uint64_t coins, const std::function<void(Json&, Json&)>& edit = {},
                std::uint64_t seed = 1) {
        // A test that launches again must reset run and assets first. With an old copy still
        // alive, the new one would be made from the already edited files, and the old one's
        // destructor would then switch the path back to the shipped assets.
        if (edit) assets = std::make_unique<ScratchAssets>(edit);
        run = std::make_unique<Testing::GameplayRun>(seed);
        // The first launch's gift, claimed with the button its variant shows.
        const char* const claims[] = {"ClaimButton", "ItemUnlockPopup_ShopType_SimpleClaimBtn"};
        // The gift comes in two variants with a claim button each, so either one ends the wait and
        // the one shown is tapped.
        ASSERT_TRUE(run->RunUntil([&] { return Shown(claims[0]) || Shown(claims[1]); }, 5));
        ASSERT_TRUE(run->Tap(Shown(claims[0]) ? claims[0] : claims[1]));
        ASSERT_TRUE(run->RunUntil([&] { return Shown("ShopButton"); }, 5));
        // Takes back whatever the gift unlocked: one fresh entry per type, each owning just its
        // starting item.
        run->datas().setUnlockableContentDataArray(std::vector<UnlockableContentData>(3));
        // Set after the menu has shown, so the menu has not yet counted these coins.
        run->datas().setSoftCurrency(coins);
    }
    void TearDown() override {
        // The run ends before its assets are removed and the path is restored.
        run.reset();
        assets.reset();
    }
    // Taps the shop button and waits until the shop has come fully into place.
    void OpenShop() {
        ASSERT_TRUE(run->Tap("ShopButton"));
        ASSERT_TRUE(shop().gameObject().activeSelf());
        run->Seconds(kShowSeconds);
    }
    void OpenTab(int type) {
        if (shop().currentTabIndex() == type) return; // the current tab takes no tap
        ASSERT_TRUE(run->Tap("ShopTabBtn_TYPE" + std::to_string(type + 1)));
        // One frame, so the tab's content is in place while the preview camera is still on its
        // way.
        run->Frames(1);
    }

    UI::MainSceneUIManager& ui() { return *run->world().FindObjectOfType<UI::MainSceneUIManager>(); }
    ShopPanel& shop() { return *ui().GetPanel<ShopPanel>(); }
    bool Shown(std::string_view name) { return TapPoint(run->world(), name).has_value(); }
    // Differs from Shown: a button too dear to press is still on screen but not interactable. A
    // missing object or button counts as not interactable.
    bool Interactable(std::string_view name) {
        Engine::GameObject* object = run->world().Find(name);
        UI::PushButton* button = object ? object->GetComponent<UI::PushButton>() : nullptr;
        return button && button->isInteractable();
    }
    std::string RandomUnlock() {
        return "Shop_UnlockRndBtn_TYPE" + std::to_string(shop().currentTabIndex() + 1);
    }
    // Refers into the live data, so the result should be read at once and fetched again after a
    // change.
    const UnlockableContentData& Ownership(int type) {
        return run->datas().unlockableContentDataArray()[static_cast<std::size_t>(type)];
    }
    // Includes the starting item, so a new player has 1.
    std::size_t Owned(int type) { return Ownership(type).unlockedContentList->size(); }
    int Worn(int type) { return Ownership(type).currentUnlockableContentID; }
    // Reads the save on disk, not the data in memory, so callers let the delayed save pass first.
    // A file that cannot be decoded fails the expectation, and the empty text then throws in
    // parse.
    Json SavedRecord() {
        std::string text;
        EXPECT_TRUE(Engine::DecodeStringStream(Testing::ReadBytes(run->dataDir() / "product.sav"), text));
        return Json::parse(text);
    }
    Engine::Transform& Turned() { return *shop().m_shopPreviewContainer->charaPreviewRotTfm; }
};

TEST_F(ShopScenario, ABalanceEqualToThePriceBuysARandomItemOnItsOwnPageAndWearsIt) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Exactly the price of 250, so a comparison that demanded more than the price would fail
        // here.
        Launch(250, ThreePagesOfPaints, seed); // the seed varies the item drawn
        OpenShop();
        ASSERT_EQ(shop().currentTabPageCount(), 3);
        ASSERT_EQ(shop().currentPrice(), 250);
        EXPECT_TRUE(Interactable("Shop_UnlockRndBtn_TYPE1"));
        EXPECT_FALSE(Shown("ShopFreeMoneyButton"));

        ASSERT_TRUE(run->Tap("Shop_UnlockRndBtn_TYPE1"));
        // The coins and the ownership change at the tap; the item is worn later, when the sequence
        // has ended.
        EXPECT_EQ(run->datas().softCurrency(), 0u);
        ASSERT_EQ(Owned(kPaints), 2u);
        const int bought = Ownership(kPaints).unlockedContentList->back();
        // The bought id is a place in the catalogue, while the grid has its own order, so the item
        // is searched for in the grid.
        const auto& grid = shop().shopTabContents()[kPaints].m_classic_Assets;
        const auto at =
            std::find(grid.begin(), grid.end(), run->datas().GetUnlockableContent(kPaints, bought));
        ASSERT_NE(at, grid.end());
        const int index = static_cast<int>(at - grid.begin());
        // Ten items to a page: the item at 14 is on page 14 / 10 = 1, the second one.
        EXPECT_EQ(shop().currentPageIndex(), index / 10) << "the page of the item bought is shown";
        EXPECT_NE(run->world().Find("Shop_TYPE1" + std::to_string(index) + "Btn"), nullptr);

        EXPECT_FALSE(shop().CanClick()) << "the unlock sequence refuses taps";
        EXPECT_FALSE(Shown("ShopHomeButton"));
        run->Seconds(kUnlockSeconds);
        EXPECT_EQ(Worn(kPaints), bought);
        EXPECT_TRUE(shop().CanClick());
        // The next item costs the classic price, out of reach now.
        EXPECT_EQ(shop().currentPrice(), 500);
        EXPECT_FALSE(Interactable("Shop_UnlockRndBtn_TYPE1"));

        // On disk within a second, without a quit.
        run->Seconds(1.1f);
        const Json paints = SavedRecord()["unlockableContentDataList"][kPaints];
        EXPECT_EQ(paints["currentUnlockableContentID"], bought);
        EXPECT_EQ(paints["unlockedContentList"].size(), 2u);
        // The next seed needs a fresh launch, and the run must go before the assets it uses.
        run.reset();
        assets.reset();
    }
}

TEST_F(ShopScenario, OneCoinShortTheRandomUnlockCannotBePressedAndSellsNothing) {
    Launch(249);
    OpenShop();
    EXPECT_FALSE(Interactable("Shop_UnlockRndBtn_TYPE1"));
    // The result is ignored on purpose: whether or not the tap lands on the disabled button,
    // nothing may be sold.
    run->Tap("Shop_UnlockRndBtn_TYPE1");
    // Waits as long as a sale would take, so a late one would show in the checks below.
    run->Seconds(kUnlockSeconds);
    EXPECT_EQ(run->datas().softCurrency(), 249u);
    EXPECT_EQ(Owned(kPaints), 1u);
    EXPECT_FALSE(Shown("ShopFreeMoneyButton")) << "no free coins without reward offers";
}

TEST_F(ShopScenario, ABalanceThatFallsWhileTheShopIsOpenStopsTheRandomUnlock) {
    Launch(300);
    OpenShop();
    ASSERT_TRUE(Interactable("Shop_UnlockRndBtn_TYPE1"));
    // Set directly in the data, so the button still looks affordable and takes the tap. The price
    // has to be checked again when it is pressed.
    run->datas().setSoftCurrency(100); // spent elsewhere since the button was last updated
    ASSERT_TRUE(run->Tap("Shop_UnlockRndBtn_TYPE1"));
    run->Seconds(kUnlockSeconds);
    EXPECT_EQ(run->datas().softCurrency(), 100u);
    EXPECT_EQ(Owned(kPaints), 1u) << "the removal stops at zero: the item would have been free";
    // The refused tap must also bring the button up to date with the new balance.
    EXPECT_FALSE(Interactable("Shop_UnlockRndBtn_TYPE1"));
}

TEST_F(ShopScenario, TheArrowsShowWhereThereIsAPageToGoTo) {
    Launch(0, ThreePagesOfPaints);
    OpenShop();
    struct Step {
        const char* name;
        // The steps share one shop and run in order, each starting from the page the last one
        // left. An ASSERT inside such a function ends that function only, and the checks after it
        // still run.
        std::function<void()> go;
        int tab, page;
        bool left, right;
    };
    const Step steps[] = {
        {"first of three", [] {}, kPaints, 0, false, true},
        {"middle", [&] { ASSERT_TRUE(run->Tap("ShopRightArrow")); }, kPaints, 1, true, true},
        {"last", [&] { ASSERT_TRUE(run->Tap("ShopRightArrow")); }, kPaints, 2, true, false},
        {"back to the middle", [&] { ASSERT_TRUE(run->Tap("ShopLeftArrow")); }, kPaints, 1, true, true},
        {"one page", [&] { OpenTab(kAccessories); }, kAccessories, 0, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.go();
        EXPECT_EQ(shop().currentTabIndex(), step.tab);
        EXPECT_EQ(shop().currentPageIndex(), step.page);
        EXPECT_EQ(Shown("ShopLeftArrow"), step.left);
        EXPECT_EQ(Shown("ShopRightArrow"), step.right);
        // There may be more page points than pages, so the active ones are counted: one per page,
        // with the current mark on the page shown.
        int active = 0, current = -1;
        const auto& points = shop().m_pagePointManager->points();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i]->gameObject().activeSelf()) {
                ++active;
                if (points[i]->IsCurrent()) current = static_cast<int>(i);
            }
        EXPECT_EQ(active, shop().currentTabPageCount());
        EXPECT_EQ(current, step.page);
    }
    // Page 2 holds the last five grid items, named by their place in the list.
    OpenTab(kPaints);
    // Two taps to the right reach page 2, so the tab must have come back on page 0 and not on the
    // page it was left on.
    ASSERT_TRUE(run->Tap("ShopRightArrow"));
    ASSERT_TRUE(run->Tap("ShopRightArrow"));
    EXPECT_EQ(shop().currentPageIndex(), 2);
    // 25 paints less the 20 of the first two pages.
    EXPECT_EQ(shop().skinBtns().size(), 5u);
    EXPECT_TRUE(Shown("Shop_TYPE120Btn"));
    EXPECT_TRUE(Shown("Shop_TYPE124Btn"));
}

TEST_F(ShopScenario, AWideRowOfThreeMakesASecondPageWithTheThirdRewardItemAlone) {
    for (const bool ads : {true, false}) {
        SCOPED_TRACE(ads);
        Launch(0, [ads](Json& config, Json& catalogue) {
            TenAccessoriesAndThreeRewards(config, catalogue, ads);
        });
        OpenShop();
        OpenTab(kAccessories);
        EXPECT_EQ(shop().currentTabPageCount(), 2);
        // Ten from the grid, and with reward offers two more from the wide row, which has two
        // places on a page.
        EXPECT_EQ(shop().skinBtns().size(), ads ? 12u : 10u);
        ASSERT_TRUE(run->Tap("ShopRightArrow"));
        // Without reward offers the wide row still counts, so the second page stays empty.
        EXPECT_EQ(shop().skinBtns().size(), ads ? 1u : 0u);
        // Reward items count from zero in their own row, so this is the third one of type 2.
        EXPECT_EQ(Shown("Shop_TYPE22Btn_RV"), ads);
        // The number 10 would be an eleventh grid item; its absence shows that the grid itself
        // fills one page only.
        EXPECT_FALSE(Shown("Shop_TYPE210Btn"));
        run.reset();
        assets.reset();
    }
}

TEST_F(ShopScenario, TheGridListsShopItemsThenMissionsThenTournamentsAndTheWideRowTheRewards) {
    Launch(0);
    OpenShop();
    const auto ids = [&](const std::vector<const UnlockableContent*>& items) {
        std::vector<std::string> out;
        for (const UnlockableContent* item : items)
            out.push_back(item->id);
        return out;
    };
    // The order is the grid's, not an order of ids. Eight grid items and one reward item fit a
    // single page.
    const ShopPanel::ShopTabContent& trails = shop().shopTabContents()[kTrails];
    EXPECT_EQ(
        ids(trails.m_classic_Assets),
        (std::vector<std::string>{"trail_none", "trail_snow_puff", "trail_sparkles", "trail_frost_trail",
                                  "trail_hearts", "trail_stars", "trail_bubbles", "trail_flames"}));
    EXPECT_EQ(ids(trails.m_RV_Assets), (std::vector<std::string>{"trail_rainbow"}));
    EXPECT_EQ(trails.pageCount, 1);
}

TEST_F(ShopScenario, ALockedRewardItemIsTakenFreeOnlyWhenRewardOffersAreOn) {
    for (const bool ads : {false, true}) {
        SCOPED_TRACE(ads);
        // An empty function makes Launch skip the scratch copy, so the case without offers plays
        // the shipped assets as they are.
        Launch(0, ads ? WithAds : std::function<void(Json&, Json&)>{});
        OpenShop();
        const auto& wide = shop().shopTabContents()[kPaints].m_RV_Assets;
        ASSERT_EQ(wide.size(), 2u);
        // The place in the reward row is not the place among the type's content, and the ownership
        // list uses the latter.
        const int reward = run->datas().GetContentIndex(*wide[0]);
        EXPECT_EQ(run->world().Find("ShopWideRow") != nullptr, ads);
        EXPECT_EQ(Shown("Shop_TYPE10Btn_RV"), ads);
        if (ads) {
            ASSERT_TRUE(run->Tap("Shop_TYPE10Btn_RV"));
            // Owned as soon as it is tapped, with no coins taken. It is worn once the sequence has
            // run.
            EXPECT_TRUE(run->datas().IsContentUnlocked(kPaints, reward));
            run->Seconds(kUnlockSeconds);
            EXPECT_EQ(Worn(kPaints), reward);
        }
        EXPECT_EQ(run->datas().IsContentUnlocked(kPaints, reward), ads);
        EXPECT_EQ(run->datas().softCurrency(), 0u);
        // Free coins come with reward offers only, and only short of the price: 500 now for the
        // player who took the reward item, 250 for the other.
        EXPECT_EQ(Shown("ShopFreeMoneyButton"), ads);
        if (ads) {
            ASSERT_EQ(shop().currentPrice(), 500);
            // Each tap adds 250: from 0 to 250, still short of 500, then to 500. At the price the
            // offer goes away and the unlock can be pressed.
            ASSERT_TRUE(run->Tap("ShopFreeMoneyButton"));
            EXPECT_EQ(run->datas().softCurrency(), 250u);
            EXPECT_FALSE(Interactable("Shop_UnlockRndBtn_TYPE1"));
            ASSERT_TRUE(run->Tap("ShopFreeMoneyButton"));
            EXPECT_EQ(run->datas().softCurrency(), 500u);
            EXPECT_FALSE(Shown("ShopFreeMoneyButton"));
            EXPECT_TRUE(Interactable("Shop_UnlockRndBtn_TYPE1"));
        }
        run.reset();
        assets.reset();
    }
}

TEST_F(ShopScenario, AnOwnedItemIsWornByATapAndTheWornOneTakesNoSecondWear) {
    Launch(0);
    // Unlocked but not worn: item 0 is still the one in use, which is what the first tap relies
    // on.
    run->datas().UnlockContent(kAccessories, 3);
    OpenShop();
    OpenTab(kAccessories);
    // Counts the equip events, since a repeated wear of the same item would leave the stored id
    // unchanged and go unnoticed.
    int equips = 0;
    Engine::Subscription counting =
        GameDatas::onEquipUnlockableContent.In(run->world()).Add([&](const UnlockableContent&) { ++equips; });
    ASSERT_TRUE(run->Tap("Shop_TYPE20Btn")); // worn already
    EXPECT_EQ(equips, 0);
    ASSERT_TRUE(run->Tap("Shop_TYPE23Btn"));
    EXPECT_EQ(equips, 1);
    EXPECT_EQ(Worn(kAccessories), 3);
    ASSERT_TRUE(run->Tap("Shop_TYPE21Btn")); // locked, for coins: only the random unlock sells it
    EXPECT_EQ(Worn(kAccessories), 3);
    // The callback holds a reference to the local counter, and the counting is over here.
    counting.Reset();
    // The accessory shows on the preview car in the accessory's slot.
    run->Frames(2);
    Engine::GameObject* shown = shop().previewItem(kAccessories);
    ASSERT_NE(shown, nullptr);
    // On the shop layer, or the preview camera would not draw it.
    EXPECT_EQ(shown->layer(), Layers::Shop);
    EXPECT_EQ(shown->GetComponentsInChildren<Engine::MeshRenderer>().size(), 1u);
    run->Seconds(1.1f);
    EXPECT_EQ(SavedRecord()["unlockableContentDataList"][kAccessories]["currentUnlockableContentID"], 3);
}

TEST_F(ShopScenario, EveryItemButtonShowsItsItemsOwnPicture) {
    Launch(0);
    OpenShop();
    for (int type : {kPaints, kAccessories, kTrails}) {
        OpenTab(type);
        for (const Engine::Ref<SkinBtn>& button : shop().skinBtns()) {
            const std::shared_ptr<const Engine::Sprite> icon = button->m_pushBtn->icon();
            // Stops the test before a missing icon is dereferenced on the next line.
            ASSERT_TRUE(icon) << button->gameObject().name();
            EXPECT_EQ(icon->name, button->content()->icon);
        }
    }
}

TEST_F(ShopScenario, EachLockedItemShowsTheCoverOfTheWayItIsWonAndAnOwnedOneNone) {
    Launch(0);
    run->datas().UnlockContent(kTrails, 7); // the flames of a tournament, won already
    OpenShop();
    for (int type : {kPaints, kAccessories, kTrails}) {
        OpenTab(type);
        for (const Engine::Ref<SkinBtn>& button : shop().skinBtns()) {
            SCOPED_TRACE(button->gameObject().name());
            // An owned item shows its info whatever way it was won, so each cover also requires
            // that the item is not owned. The selector is separate and follows the worn item.
            const bool owned = button->IsUnlocked();
            const ClaimType claim = button->content()->claimType;
            EXPECT_EQ(button->m_infoContainer->activeSelf(), owned);
            EXPECT_EQ(button->m_lockContainer->activeSelf(), !owned && claim == ClaimType::Shop);
            EXPECT_EQ(button->m_rvCache->activeSelf(), !owned && claim == ClaimType::RV);
            EXPECT_EQ(button->m_trophyCache->activeSelf(), !owned && claim == ClaimType::Tournament);
            EXPECT_EQ(button->m_missionContainer->activeSelf(), !owned && claim == ClaimType::Mission);
            EXPECT_EQ(button->m_selector->activeSelf(), button->IsEquiped());
        }
    }
    // Trails are the last tab of the loop, so their buttons are the ones present now. Number 7 is
    // the item unlocked at the start.
    EXPECT_TRUE(run->world().Find("Shop_TYPE37Btn")->GetComponent<SkinBtn>()->IsUnlocked());
}

TEST_F(ShopScenario, BackAndHomeReturnToTheMainPanelWithAnEmptyHistoryAndAVisitKeepsTabAndPage) {
    Launch(0, ThreePagesOfPaints);
    OpenShop();
    EXPECT_TRUE(ui().GetPanel<MainPanel>()->gameObject().activeSelf()) << "the shop opens over the menu";
    ASSERT_TRUE(run->Tap("ShopRightArrow"));
    ASSERT_TRUE(run->Tap("ShopRightArrow"));

    run->PressBack();
    ASSERT_TRUE(run->RunUntil([&] { return !shop().gameObject().activeSelf(); }, 2));
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<MainPanel>());
    // An entry left behind here would pile up with each visit and send a later back press to the
    // wrong panel.
    EXPECT_EQ(ui().previousPanels.Count(), 0);
    EXPECT_TRUE(run->RunUntil([&] { return Shown("StartButton"); }, 2));

    OpenShop();
    EXPECT_EQ(shop().currentTabIndex(), kPaints);
    EXPECT_EQ(shop().currentPageIndex(), 2);
    EXPECT_TRUE(Shown("Shop_TYPE120Btn"));
    // Leaves the paints on page 2, so the next visit can tell a kept page from one reset by the
    // change of tab.
    OpenTab(kTrails);

    ASSERT_TRUE(run->Tap("ShopHomeButton"));
    ASSERT_TRUE(run->RunUntil([&] { return !shop().gameObject().activeSelf(); }, 2));
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<MainPanel>());
    EXPECT_EQ(ui().previousPanels.Count(), 0);
    EXPECT_TRUE(run->RunUntil([&] { return Shown("StartButton"); }, 2));
    EXPECT_FALSE(shop().m_shopPreviewContainer->gameObject().activeSelf()) << "the rig is off with the shop";

    OpenShop();
    EXPECT_EQ(shop().currentTabIndex(), kTrails);
    EXPECT_EQ(shop().currentPageIndex(), 0);
    EXPECT_TRUE(Shown("Shop_TYPE30Btn"));
}

TEST_F(ShopScenario, AMinuteOnTheTrailsTabKeepsTheNumberOfObjectsFlat) {
    Launch(0);
    run->datas().UnlockContent(kTrails, 2);
    run->datas().SetCurrentUnlockableContent(kTrails, 2);
    OpenShop();
    OpenTab(kTrails);
    // Lets the trail reach its steady state, so its build-up is not taken for growth.
    run->Seconds(6);
    ASSERT_NE(shop().previewItem(kTrails), nullptr) << "the worn trail streams in the preview";
    std::size_t early = 0, late = 0;
    // Keeps two peaks: of the first ten seconds and of the fifty after them. Peaks are compared
    // because the number of objects swings as pieces come and go, whereas steady growth would lift
    // the later one.
    for (int second = 0; second < 60; ++second) {
        run->Seconds(1);
        (second < 10 ? early : late) = std::max(second < 10 ? early : late, run->world().objects().size());
    }
    EXPECT_LE(late, early);
    // A tap on the worn trail spawns it again at once, still without piling up.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(run->Tap("Shop_TYPE32Btn"));
    // Time for the remains of the replaced trails to disappear before the count.
    run->Seconds(3);
    EXPECT_LE(run->world().objects().size(), early);
}

TEST_F(ShopScenario, ThePreviewTurnsByItselfADragTurnsItAndTheTurnResumesAfterTheDrag) {
    Launch(0);
    OpenShop();
    const auto yaw = [&] { return Engine::QuaternionToEuler(Turned().localRotation()).y; };
    const float before = yaw();
    run->Seconds(1);
    // The signed shortest way between two angles, so passing through 360 does no harm: from 350 to
    // 10 is 20, not -340.
    const float turning = Engine::Mathf::DeltaAngle(before, yaw());
    EXPECT_GT(std::abs(turning), 10.f) << "it turns by itself";

    // A drag to the right turns the car the other way round, further than a second of turning.
    run->Press(kPreviewCentre);
    run->Frames(1);
    const float dragStart = yaw();
    // Ten moves of 15 pixels, 150 in all, with a frame after each so that the drag is seen as a
    // movement and not as one jump.
    for (int i = 1; i <= 10; ++i) {
        run->Move(kPreviewCentre + Engine::Vector2(static_cast<float>(i) * 15, 0));
        run->Frames(1);
    }
    const float dragged = Engine::Mathf::DeltaAngle(dragStart, yaw());
    EXPECT_LT(dragged, -30.f);
    run->Release(kPreviewCentre + Engine::Vector2(150, 0));
    run->Frames(1);

    const float released = yaw();
    // The turning is still paused 2.3 seconds after the release and has begun again by 3 seconds,
    // so the pause ends between the two checks.
    run->Seconds(2.3f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(released, yaw()), 0, 0.01f) << "still for a while after the drag";
    run->Seconds(0.7f);
    EXPECT_GT(std::abs(Engine::Mathf::DeltaAngle(released, yaw())), 2.f) << "turning again";
}

TEST_F(ShopScenario, AnotherTabFliesThePreviewCameraToItsViewpoint) {
    Launch(0);
    OpenShop();
    Scene::MainScene::UI::ShopPreviewContainer& rig = *shop().m_shopPreviewContainer;
    const auto distanceTo = [&](int type) {
        return glm::length(rig.previewCameraTfm->position() -
                           rig.camTargetTfmArray[static_cast<std::size_t>(type)]->position());
    };
    EXPECT_LT(distanceTo(kPaints), 1e-3f) << "placed at once when the shop shows";
    OpenTab(kAccessories);
    // OpenTab has run just one frame, so a camera that jumped to its place would already be there
    // and fail this.
    EXPECT_GT(distanceTo(kAccessories), 0.1f) << "on its way";
    // Uses the rig's own duration with a little room, so a change of that value needs no change
    // here.
    run->Seconds(rig.camTweenDuration + 0.1f);
    EXPECT_LT(distanceTo(kAccessories), 1e-3f);
    EXPECT_EQ(shop().currentRotTfm(), rig.charaPreviewRotTfm.get()) << "the car turns on every tab";
}

TEST_F(ShopScenario, OnlyThePreviewCameraSeesTheShopLayerAndOnlyWhileTheShopIsOpen) {
    Launch(0);
    // Has to be on before the frames looked at below, which are read by the names drawn for each
    // camera.
    run->world().Service<Engine::Renderer>().KeepDrawLists(true);
    const auto previewDrawn = [&] {
        const auto& cameras = run->world().Service<Engine::Renderer>().lastFrame().cameraOrder;
        return std::count(cameras.begin(), cameras.end(), "ShopPreviewCamera") > 0;
    };
    EXPECT_FALSE(previewDrawn());
    OpenShop();
    // Gives the newly enabled camera frames to draw in before the last one is examined.
    run->Frames(2);
    const Engine::RenderStats& frame = run->world().Service<Engine::Renderer>().lastFrame();
    std::set<std::string> preview, world;
    // The two lists run side by side: the names at place i were drawn by the camera at place i.
    // Everything drawn by another camera than the preview's goes into one set.
    for (std::size_t i = 0; i < frame.cameraOrder.size(); ++i)
        (frame.cameraOrder[i] == "ShopPreviewCamera" ? preview : world)
            .insert(frame.drawnPerCamera[i].begin(), frame.drawnPerCamera[i].end());
    EXPECT_TRUE(preview.count("Turntable"));
    EXPECT_TRUE(preview.count("Body"));
    EXPECT_FALSE(preview.count("IceGround") || preview.count("Ground"))
        << "the track stays out of the preview";
    EXPECT_FALSE(world.count("Turntable")) << "the main camera never shows the rig";
    // Checked on the mask too, so the rule holds even when no object of the rig happens to be in
    // view.
    EXPECT_FALSE(Engine::Camera::main()->cullingMask.Contains(Layers::Shop));

    ASSERT_TRUE(run->Tap("ShopHomeButton"));
    run->Seconds(1);
    EXPECT_FALSE(previewDrawn());
}

TEST_F(ShopScenario, TheMenusBadgeGoesOnceTheShopHasTakenTheCoinsItAdvertised) {
    Launch(250, ThreePagesOfPaints);
    // Kept for the whole test, as the main panel and its button stay alive beneath the shop.
    UI::PushButton& shopButton = *run->world().Find("ShopButton")->GetComponent<UI::PushButton>();
    const auto badge = [&] { return shopButton.m_notificationParent->activeSelf(); };
    const auto backToTheMenu = [&] {
        ASSERT_TRUE(run->Tap("ShopHomeButton"));
        ASSERT_TRUE(run->RunUntil([&] { return Shown("StartButton"); }, 3));
    };
    // The coins came after the menu showed: a visit to the shop and back counts them.
    OpenShop();
    // Nothing is bought on this first visit; coming back is what makes the menu count the coins
    // set after it showed.
    backToTheMenu();
    ASSERT_TRUE(badge()) << "250 coins buy the first paint";
    OpenShop();
    // Spends all 250, and the next paint costs 500, so the badge has nothing left to announce.
    ASSERT_TRUE(run->Tap("Shop_UnlockRndBtn_TYPE1"));
    run->Seconds(kUnlockSeconds);
    backToTheMenu();
    EXPECT_FALSE(badge()) << "nothing left to afford";
}

} // namespace
} // namespace Kestro
