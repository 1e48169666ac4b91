/*
 * Assembles two modal popups from shared screen parts and hands each finished component back by
 * reference. Both builders take the same path: a layer object under the popup layer, the popup
 * component on it, a backdrop, a window with its ribbon and content, and last a click blocker. The
 * popup component receives plain pointers to the widgets it works with, and the manager's list
 * gets the popup once those pointers are set. The style, popup layer and manager in the UI root
 * are dereferenced without a check, so they must exist before either call.
 */
#include "content/screens/AboutAndResetBuilder.h"

#include "content/GameVersion.h"
#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/AboutPopup.h"
#include "ui/meta/ResetProgressPopup.h"

#include <string>

namespace Kestro::Content {

namespace {

using Engine::Vector2;
using Scene::MainScene::UI::AboutPopup;
using Scene::MainScene::UI::ResetProgressPopup;

// Layout in reference units (1080x1920), from the middle of the screen, then of the window.
constexpr Vector2 kAboutWindowSize{900, 1180};
constexpr Vector2 kAboutLineSize{780, 180};
// The version and the four lines share one box size. Starting at 210 and stepping down 205, the
// lines sit at 210, 5, -200 and -405, which leaves 25 units between boxes 180 high. The window
// reaches 590 below its middle, so a fifth line at -610 would fall outside it.
constexpr float kAboutVersionY = 400;
constexpr float kAboutFirstLineY = 210;
constexpr float kAboutLineStep = 205;
constexpr Vector2 kResetWindowSize{860, 640};
constexpr Vector2 kResetMessageSize{740, 220};
constexpr Vector2 kResetMessageCentre{0, 60};
constexpr Vector2 kResetButtonSize{330, 140};
constexpr float kResetButtonsY = -170;
// Used with both signs: buttons 330 wide at -190 and 190 leave a gap of 50 between them and stay
// 75 inside the window's sides.
constexpr float kResetButtonsX = 190;

// What the about panel says after the version, a line each.
constexpr const char* kAboutLines[] = {
    "Game code and art by the Frostshot team, under the MIT licence.",
    "Text font: DejaVu Sans Bold, under its own free licence.",
    "Built with SDL2, Bullet, glm, nlohmann-json and stb.",
    "Licences and credits: the LICENSE and CREDITS files of the game.",
};

} // namespace

AboutPopup& BuildAboutPopup(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    Engine::GameObject& object = ScreenParts::AddLayer(world, *ui.popupLayer, "AboutPopup");
    auto& popup = object.AddComponent<AboutPopup>();
    ScreenParts::AddBackdrop(world, object.transform(), style);
    Engine::Image& window =
        ScreenParts::AddWindow(world, object.transform(), style, kAboutWindowSize, {0, 0});
    ScreenParts::AddTitleRibbon(world, window, style, "ABOUT", UiStyle::kAccent);
    // Starting from a std::string makes the plus signs join text; two bare character pointers
    // could not be added.
    Engine::Text& version = ScreenParts::AddMessage(world, window.transform(), "AboutVersion",
                                                    std::string("FROSTSHOT ") + kGameVersion, kAboutLineSize,
                                                    {0, kAboutVersionY});
    version.setFontSize(64);
    float y = kAboutFirstLineY;
    int line = 0;
    // The counter only makes the object names distinct, from AboutLine0 to AboutLine3; the
    // position comes from y, which moves down after each line is placed.
    for (const char* text : kAboutLines) {
        ScreenParts::AddMessage(world, window.transform(), "AboutLine" + std::to_string(line++), text,
                                kAboutLineSize, {0, y});
        y -= kAboutLineStep;
    }
    popup.m_closeButton = &ScreenParts::AddCornerCloseButton(world, window, style, "AboutCloseButton");
    // Added after the window, so it lies above the window's content among the layer's children.
    popup.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);
    ui.manager->m_popups.emplace_back(&popup);
    return popup;
}

ResetProgressPopup& BuildResetProgressPopup(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    Engine::GameObject& object = ScreenParts::AddLayer(world, *ui.popupLayer, "ResetProgressPopup");
    auto& popup = object.AddComponent<ResetProgressPopup>();
    ScreenParts::AddBackdrop(world, object.transform(), style);
    Engine::Image& window =
        ScreenParts::AddWindow(world, object.transform(), style, kResetWindowSize, {0, 0});
    ScreenParts::AddTitleRibbon(world, window, style, "START OVER?", UiStyle::kWarning);
    popup.m_message = &ScreenParts::AddMessage(
        world, window.transform(), "ResetMessage",
        "Back to level 1, without coins, keys or items. Your progress now is kept aside in a file.",
        kResetMessageSize, kResetMessageCentre);
    UI::PushButton& reset = style.AddButton(world, window.transform(), "ResetConfirmButton", "RESET", "",
                                            kResetButtonSize, UiStyle::kWarning);
    reset.rectangle().setAnchoredPosition({-kResetButtonsX, kResetButtonsY});
    UI::PushButton& keep = style.AddButton(world, window.transform(), "ResetCancelButton", "KEEP", "",
                                           kResetButtonSize, UiStyle::kConfirm);
    keep.rectangle().setAnchoredPosition({kResetButtonsX, kResetButtonsY});
    // Accept must stay tied to the RESET button and decline to KEEP: both fields are given the
    // same kind of button, so swapping them would still compile and turn the player's answer
    // around.
    popup.m_acceptButton = &reset;
    popup.m_declineButton = &keep;
    popup.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);
    ui.manager->m_popups.emplace_back(&popup);
    return popup;
}

} // namespace Kestro::Content
