/*
 * Drives the main menu and the item popup through simulated touches and checks what they show,
 * open and save. MenuWorld builds a fresh world with its own configuration and player data for
 * each case, lets the test adjust them, and opens the menu. The tests then tap or slide and step
 * the world by frames, since input and screen changes need frames to take effect. Results are read
 * from the UI manager, the player data and a counter of level starts.
 */
#include "ui/meta/MainPanel.h"

#include "content/UiRoot.h"
#include "content/screens/GamePanelBuilder.h"
#include "content/screens/ItemUnlockPopupBuilder.h"
#include "content/screens/MainPanelBuilder.h"
#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/ScreenTaps.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AdvanceSeconds.h"
#include "support/Tap.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/meta/ItemUnlockPopup.h"
#include "ui/meta/SettingsPopup.h"
#include "ui/meta/ShopPanel.h"

#include <gtest/gtest.h>
#include <memory>

namespace Kestro::Content {
namespace {

using Engine::Vector2;
using Scene::MainScene::UI::GamePanel;
using Scene::MainScene::UI::ItemUnlockPopup;
using Scene::MainScene::UI::MainPanel;
using Scene::MainScene::UI::SettingsPopup;
using Scene::MainScene::UI::ShopPanel;

constexpr double kFrame = 1.0 / 60;

// Gives the object a RectTransform that fills its parent before the component is added. The
// component has none of the content a real builder would supply, which is enough for a screen that
// only has to be opened or a surface that only has to be touched.
template <class T> T& AddBare(Engine::World& world, Engine::Transform* layer, const std::string& name) {
    Engine::GameObject& object = world.CreateGameObject(name, layer);
    Engine::RectTransform::Ensure(object).Stretch();
    return object.AddComponent<T>();
}

// The main menu and the gift popup as built for the game, over the test's own small catalogue, with a
// bare shop panel and settings popup to open.
class MenuWorld {
public:
    // Declared before the world, so it is destroyed after it: the application manager in that
    // world was handed this configuration, assets and player data.
    Testing::TestContent content;
    Engine::World world;
    UiRoot ui;
    // Points to a component owned by the world, and is set before the author runs.
    MainPanel* panel = nullptr;
    int starts = 0;

    // `author` sets the configuration, the player data and the panel's fields before anything is created.
    template <class Author> explicit MenuWorld(Author author) {
        // The application manager exists and has had a frame before any screen is built.
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.Frame(kFrame);
        world.BeginBatch();
        ui = BuildUiRoot(world);
        panel = &BuildMainPanel(world, ui);
        BuildGamePanel(world, ui);
        BuildItemUnlockPopup(world, ui);
        // The manager looks up screens by type among those it knows, so the two bare screens are
        // registered by hand for the menu's buttons to open.
        ui.manager->m_panels.push_back(&AddBare<ShopPanel>(world, ui.panelLayer, "ShopPanel"));
        ui.manager->m_popups.push_back(&AddBare<SettingsPopup>(world, ui.popupLayer, "SettingsPopup"));
        ui.manager->SetMainPanelClass(typeid(MainPanel));
        // Runs inside the batch with the panel already built, so a test can write to the panel's
        // own fields, such as m_useSlideAreaToStart, as well as to the configuration and player
        // data.
        author(*this);
        world.EndBatch();
        ConnectMainPanelSlideArea(ui, BuildSlideArea());
        world.CreateGameObject("GameManager").AddComponent<GameManager>();
        // Subscribed before the menu opens, so a level start set off by opening it would be
        // counted too.
        m_startSubscription = GameManager::onLevelStart.In(world).Add([this] { ++starts; });
        ui.manager->OpenMainPanel();
        TestSupport::AdvanceSeconds(world, 1);
    }

    // Shown means that a tap point can be found for the control, which asks more than that an
    // object of that name exists.
    bool Shown(std::string_view name) { return TapPoint(world, name).has_value(); }
    bool Tap(std::string_view name) {
        return TestSupport::Tap(world, name, [&] { TestSupport::AdvanceSeconds(world, 2 * kFrame); });
    }
    // Presses at x 150 and moves in 12 steps of 20 from 170 to 390, then releases. Each step gets
    // its own frame, so the drag is seen as a movement over time and not as one jump.
    void SlideSideways() {
        Engine::InputSystem& input = Engine::InputSystem::Of(world);
        input.PressTouch(0, {150, 500});
        TestSupport::AdvanceSeconds(world, kFrame);
        for (float x = 170; x <= 390; x += 20) {
            input.MoveTouch(0, {x, 500});
            TestSupport::AdvanceSeconds(world, kFrame);
        }
        input.ReleaseTouch(0, {390, 500});
        TestSupport::AdvanceSeconds(world, kFrame);
    }
    // The name must belong to an existing object with a Text, as both lookups are dereferenced
    // directly.
    std::string TextOf(std::string_view name) {
        return world.Find(name)->GetComponent<Engine::Text>()->text();
    }
    ItemUnlockPopup& popup() { return *ui.manager->GetPopup<ItemUnlockPopup>(); }

private:
    InputControllers::SlideArea& BuildSlideArea() {
        Engine::GameObject& canvas = world.CreateGameObject("InputCanvas");
        // The negative sort order places this canvas beneath those of higher order, and the clear
        // colour keeps the area invisible while it takes touches.
        canvas.AddComponent<Engine::Canvas>().setSortOrder(-10);
        auto& slide = AddBare<InputControllers::SlideArea>(world, &canvas.transform(), "SlideArea");
        slide.setColor(Engine::Color::Clear());
        return slide;
    }

    // Declared last and so destroyed first: the callback captures this object and must be gone
    // before the counter and the world are.
    Engine::Subscription m_startSubscription;
};

// Keeps the daily gift out of tests that are about something else.
void NoGift(MenuWorld& menu) {
    menu.content.config->application.enableDailyGift = false;
}

TEST(MainPanelTest, ThePlayerBlockAndTheKeysShowTheSavedPlayer) {
    struct Case {
        int keys;
        int progression;
        const char* name;
        const char* rank;
    };
    // The rank shown is the saved progression plus one, so 0 reads as RANK 1 and 140 as RANK 141.
    const Case cases[] = {
        {0, 0, "PLAYER", "RANK 1"}, {2, 12, "ICE QUEEN", "RANK 13"}, {3, 140, "Z", "RANK 141"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld menu([&](MenuWorld& m) {
            NoGift(m);
            m.content.datas->setKeyCount(c.keys);
            m.content.datas->setLevelProgression(c.progression);
            m.content.datas->setPlayerName(c.name);
        });
        EXPECT_EQ(menu.TextOf("PlayerName"), c.name);
        EXPECT_EQ(menu.TextOf("PlayerRank"), c.rank);
        // Key pictures light up from the first: with 2 keys, pictures 0 and 1 are enabled and 2 is
        // not.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu.panel->m_keyImgArray[static_cast<std::size_t>(i)]->enabled(), i < c.keys) << i;
    }
}

TEST(MainPanelTest, TheShopAndSettingsButtonsShowOnlyWhenEnabledAndOpenTheirScreens) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        MenuWorld menu([&](MenuWorld& m) {
            NoGift(m);
            m.content.config->application.enableShop = enabled;
            m.content.config->application.enableSettings = enabled;
        });
        EXPECT_EQ(menu.Shown("ShopButton"), enabled);
        EXPECT_EQ(menu.Shown("SettingsButton"), enabled);
        // With both options off there is nothing to tap, so only the enabled pass goes on to open
        // the screens.
        if (!enabled) continue;
        ASSERT_TRUE(menu.Tap("SettingsButton"));
        EXPECT_EQ(menu.ui.manager->activePopup.get(), menu.ui.manager->GetPopup<SettingsPopup>());
        // The popup is closed and given a second to go, so that the shop button is tapped on the
        // menu itself.
        menu.ui.manager->CloseActivePopup(true);
        TestSupport::AdvanceSeconds(menu.world, 1);
        ASSERT_TRUE(menu.Tap("ShopButton"));
        EXPECT_EQ(menu.ui.manager->currentPanel.get(), menu.ui.manager->GetPanel<ShopPanel>());
        EXPECT_TRUE(menu.panel->gameObject().activeSelf()); // the shop opens over the menu
    }
}

// The menu is shown twice before the slide. If each showing added another listener to the slide
// area, one slide would start the level more than once, which the counter would reveal.
TEST(MainPanelTest, OneSlideStartsTheLevelOnceEvenAfterAVisitToTheShop) {
    MenuWorld menu([](MenuWorld& m) {
        NoGift(m);
        m.content.config->application.enableShop = true;
        m.panel->m_useSlideAreaToStart = true;
    });
    EXPECT_EQ(menu.world.Find("StartButton"), nullptr); // sliding replaces the button
    ASSERT_TRUE(menu.Tap("ShopButton"));
    TestSupport::AdvanceSeconds(menu.world, 1);
    menu.ui.manager->OpenPanel<MainPanel>(); // the shop's way home shows the menu again without hiding it
    TestSupport::AdvanceSeconds(menu.world, 1);

    menu.SlideSideways();
    EXPECT_EQ(menu.starts, 1);
    EXPECT_EQ(menu.ui.manager->currentPanel.get(), menu.ui.manager->GetPanel<GamePanel>());
    // The game panel is now current, and the same gesture must no longer start a level.
    menu.SlideSideways();
    EXPECT_EQ(menu.starts, 1);
}

TEST(ItemUnlockPopupTest, ExactlyOneClaimButtonShowsAndTheAdVariantTakesTheNameOfItsClaimType) {
    struct Case {
        bool enableAds;
        bool noRVClaim;
        const char* shownClaim;
    };
    // The ad variant appears in just one of the four combinations: ads enabled and the claim
    // without a rewarded video not asked for.
    const Case cases[] = {{false, false, "ClaimButton"},
                          {false, true, "ClaimButton"},
                          {true, true, "ClaimButton"},
                          {true, false, "ItemUnlockPopup_ShopType_SimpleClaimBtn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enableAds ? "ads" : "no ads") + (c.noRVClaim ? ", no RV claim" : ""));
        MenuWorld menu([&](MenuWorld& m) {
            NoGift(m);
            m.content.config->application.enableAds = c.enableAds;
        });
        // Entry 3 of category 1 in the test catalogue; the same pair of indices is looked up in
        // the player data at the end.
        const UnlockableContent& item =
            menu.content.assets->unlockableContentInfoArray[1].unlockableContentArray[3];
        menu.ui.manager->OpenPopup<ItemUnlockPopup>()->Init(ClaimType::Shop, &item, menu.ui.manager, false,
                                                            c.noRVClaim);
        TestSupport::AdvanceSeconds(menu.world, 1);
        EXPECT_NE(menu.world.Find("ClassicTitle"), nullptr);
        EXPECT_EQ(menu.world.Find("OneTimeOfferTitle"), nullptr);
        const bool plain = std::string(c.shownClaim) == "ClaimButton";
        EXPECT_EQ(menu.Shown("ClaimButton"), plain);
        EXPECT_EQ(menu.Shown("ItemUnlockPopup_ShopType_SimpleClaimBtn"), !plain);
        ASSERT_TRUE(menu.Tap(c.shownClaim));
        // Whichever button was shown, claiming ends in the same saved state: the item is unlocked
        // and also becomes the current one of its category.
        EXPECT_TRUE(menu.content.datas->IsContentUnlocked(1, 3));
        EXPECT_EQ(menu.content.datas->unlockableContentDataArray()[1].currentUnlockableContentID, 3);
    }
}

} // namespace
} // namespace Kestro::Content
