/*
 * Lifts two fingers from two menu buttons in the same frame and checks that the game settles on
 * one of the two screens they lead to. WhatIsShown reduces the game state and the visible panels
 * to one Screen value, with Inconsistent for combinations it does not accept. The test first
 * brings the menu to rest, then presses both buttons, releases both, and reads the screen twice to
 * see that it no longer changes.
 */
#include "gameplay/bot/ScreenTaps.h"
#include "platform/input/Input.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/meta/MainPanel.h"
#include "ui/meta/SettingsPopup.h"
#include "ui/meta/ShopPanel.h"

#include <gtest/gtest.h>
#include <string>

namespace Kestro {
namespace {

namespace Screens = Scene::MainScene::UI;

// What the screens add up to; anything else leaves the player stuck.
enum class Screen { LevelWithHud, ShopOverMenu, SettingsOverMenu, Inconsistent };

std::string Name(Screen screen) {
    switch (screen) {
    case Screen::LevelWithHud:
        return "the level with its HUD";
    case Screen::ShopOverMenu:
        return "the shop over the menu";
    case Screen::SettingsOverMenu:
        return "the settings over the menu";
    case Screen::Inconsistent:
        return "an inconsistent screen";
    }
    // The cases above cover the whole enum, so this is reached just for a value cast in from
    // outside it.
    return "?";
}

Screen WhatIsShown(Testing::GameplayRun& run) {
    auto& ui = *run.world().FindObjectOfType<Kestro::UI::MainSceneUIManager>();
    // A panel or popup that the manager does not return counts as not shown.
    const auto shown = [](auto* element) { return element && element->gameObject().activeInHierarchy(); };
    const bool hud = shown(ui.GetPanel<Screens::GamePanel>());
    const bool menu = shown(ui.GetPanel<Screens::MainPanel>());
    const bool shop = shown(ui.GetPanel<Screens::ShopPanel>());
    const bool settings = shown(ui.GetPopup<Screens::SettingsPopup>());
    const GameState state = run.game().gameState();
    if (state == GameState::InGame && hud && !shop && !settings) return Screen::LevelWithHud;
    // Over the menu exactly one of shop and settings must be open. Both together, or the menu
    // alone, fall through to Inconsistent.
    if (state == GameState::InMenu && menu && !hud) {
        if (shop && !settings) return Screen::ShopOverMenu;
        if (settings && !shop) return Screen::SettingsOverMenu;
    }
    return Screen::Inconsistent;
}

struct TwoButtons {
    const char* first;  // under finger 0
    const char* second; // under finger 1
    Screen firstLeadsTo;
    Screen secondLeadsTo;
};

class TwoFingersLiftedInOneFrame : public testing::TestWithParam<TwoButtons> {};

// Two thumbs leave two menu buttons within one frame: the game ends up on one of the two screens they
// lead to, whole, and stays there.
TEST_P(TwoFingersLiftedInOneFrame, LeaveTheGameOnOneOfTheirScreens) {
    const TwoButtons& pair = GetParam();
    Testing::GameplayRun run;
    const auto tappable = [&](const char* name) { return TapPoint(run.world(), name).has_value(); };
    ASSERT_TRUE(run.RunUntil([&] { return tappable("StartButton") || tappable("ClaimButton"); }, 10));
    if (tappable("ClaimButton")) {
        ASSERT_TRUE(run.Tap("ClaimButton"));
    }
    // The menu at rest: the first launch's offer gone, so a popup opens at once rather than queued.
    auto& ui = *run.world().FindObjectOfType<Kestro::UI::MainSceneUIManager>();
    ASSERT_TRUE(
        run.RunUntil([&] { return !ui.activePopup && tappable(pair.first) && tappable(pair.second); }, 10));
    ASSERT_EQ(WhatIsShown(run), Screen::Inconsistent) << "the menu alone is none of the outcomes";

    // Both points are taken before either press, while the wait above has just shown that each
    // button has one; a press could change what is on the screen.
    const Engine::Vector2 a = *TapPoint(run.world(), pair.first), b = *TapPoint(run.world(), pair.second);
    auto& input = Engine::InputSystem::Of(run.world());
    input.PressTouch(0, a);
    input.PressTouch(1, b);
    // Both fingers stay down for a few frames, so the presses are handled before the releases
    // come.
    run.Frames(3);
    // No frame runs between the two releases, which is what puts them in the same frame.
    input.ReleaseTouch(0, a);
    input.ReleaseTouch(1, b);
    run.Frames(1);
    run.Seconds(3);

    const Screen shown = WhatIsShown(run);
    EXPECT_TRUE(shown == pair.firstLeadsTo || shown == pair.secondLeadsTo) << Name(shown);
    // Two more seconds catch a late transition from the other button, which would replace the
    // screen read above.
    run.Seconds(2);
    EXPECT_EQ(WhatIsShown(run), shown) << "settled on " << Name(shown) << ", then moved";
}

// Three pairs of buttons, each in both orders, since the button under finger 0 may be handled
// before the one under finger 1.
INSTANTIATE_TEST_SUITE_P(
    MenuButtons, TwoFingersLiftedInOneFrame,
    testing::Values(
        TwoButtons{"StartButton", "ShopButton", Screen::LevelWithHud, Screen::ShopOverMenu},
        TwoButtons{"ShopButton", "StartButton", Screen::ShopOverMenu, Screen::LevelWithHud},
        TwoButtons{"StartButton", "SettingsButton", Screen::LevelWithHud, Screen::SettingsOverMenu},
        TwoButtons{"SettingsButton", "StartButton", Screen::SettingsOverMenu, Screen::LevelWithHud},
        TwoButtons{"ShopButton", "SettingsButton", Screen::ShopOverMenu, Screen::SettingsOverMenu},
        TwoButtons{"SettingsButton", "ShopButton", Screen::SettingsOverMenu, Screen::ShopOverMenu}),
    [](const testing::TestParamInfo<TwoButtons>& info) {
        // GoogleTest needs unique names made of letters, digits and underscores; the first row
        // becomes StartButtonThenShopButton.
        return std::string(info.param.first) + "Then" + info.param.second;
    });

} // namespace
} // namespace Kestro
