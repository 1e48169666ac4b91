/*
 * Puts together the quit question from the shared screen parts: a full layer, the dimming
 * backdrop, a titled window with a message and two buttons, and a click blocker over them. No
 * click handlers are connected here; LeaveGamePopup receives the accept and decline buttons and
 * the blocker by pointer. The popup is then appended to the manager's list.
 */
#include "content/screens/LeaveGamePopupBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/level/LeaveGamePopup.h"

namespace Kestro::Content {

namespace {

using Engine::Vector2;

// Layout in reference units (1080x1920), from the middle of the screen.
constexpr Vector2 kWindowSize{860, 560};
constexpr Vector2 kMessageSize{720, 150};
constexpr Vector2 kMessageCentre{0, 50};
constexpr Vector2 kButtonSize{330, 140};
constexpr float kButtonsY = -150;
// Centres at -190 and 190 with a width of 330 leave 50 between the buttons and 75 to each side
// edge of the 860 wide window.
constexpr float kButtonsX = 190;

} // namespace

Scene::MainScene::UI::LeaveGamePopup& BuildLeaveGamePopup(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    Engine::GameObject& object = ScreenParts::AddLayer(world, *ui.popupLayer, "LeaveGamePopup");
    auto& popup = object.AddComponent<Scene::MainScene::UI::LeaveGamePopup>();
    ScreenParts::AddBackdrop(world, object.transform(), style);
    Engine::Image& window = ScreenParts::AddWindow(world, object.transform(), style, kWindowSize, {0, 0});
    ScreenParts::AddTitleRibbon(world, window, style, "LEAVE GAME?", UiStyle::kAccent);
    ScreenParts::AddMessage(world, window.transform(), "Message", "Do you really want to quit?", kMessageSize,
                            kMessageCentre);
    UI::PushButton& quit = style.AddButton(world, window.transform(), "LeaveAcceptButton", "QUIT", "",
                                           kButtonSize, UiStyle::kWarning);
    quit.rectangle().setAnchoredPosition({-kButtonsX, kButtonsY});
    UI::PushButton& stay = style.AddButton(world, window.transform(), "LeaveDeclineButton", "STAY", "",
                                           kButtonSize, UiStyle::kConfirm);
    stay.rectangle().setAnchoredPosition({kButtonsX, kButtonsY});
    popup.m_acceptButton = &quit;
    popup.m_declineButton = &stay;
    // Added last so that it covers the window and its buttons, which belong to earlier children of
    // the same layer.
    popup.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);

    ui.manager->m_popups.emplace_back(&popup);
    return popup;
}

} // namespace Kestro::Content
