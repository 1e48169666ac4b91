/*
 * Builds the pause popup as a full-screen layer under the popup layer: backdrop, window with
 * ribbon and two buttons, then the click blocker. The pieces are made in drawing order, so each
 * later one lies over those before it. The builder wires the buttons into the popup component and
 * appends it to the manager's popups, and holds no state of its own.
 */
#include "content/screens/PausePopupBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/level/PausePopup.h"

namespace Kestro::Content {

namespace {

using Engine::Vector2;

// Layout in reference units (1080x1920), from the middle of the screen.
constexpr Vector2 kWindowSize{760, 620};
constexpr Vector2 kButtonSize{460, 150};
// Measured from the window's middle with buttons 150 high, RESUME spans -35 to 115 and HOME -235
// to -85, leaving 50 between them.
constexpr float kResumeY = 40;
constexpr float kHomeY = -160;

} // namespace

Scene::MainScene::UI::PausePopup& BuildPausePopup(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    Engine::GameObject& object = ScreenParts::AddLayer(world, *ui.popupLayer, "PausePopup");
    auto& popup = object.AddComponent<Scene::MainScene::UI::PausePopup>();
    // No sliding or fading container is built here, so there is no motion for these durations to
    // cover.
    popup.m_showDuration = 0;
    popup.m_hideDuration = 0;
    ScreenParts::AddBackdrop(world, object.transform(), style);
    Engine::Image& window = ScreenParts::AddWindow(world, object.transform(), style, kWindowSize, {0, 0});
    ScreenParts::AddTitleRibbon(world, window, style, "PAUSE", UiStyle::kAccent);
    UI::PushButton& resume = style.AddButton(world, window.transform(), "PauseResumeButton", "RESUME", "",
                                             kButtonSize, UiStyle::kConfirm);
    resume.rectangle().setAnchoredPosition({0, kResumeY});
    UI::PushButton& home = style.AddButton(world, window.transform(), "PauseHomeButton", "HOME", "",
                                           kButtonSize, UiStyle::kAccent);
    home.rectangle().setAnchoredPosition({0, kHomeY});
    // Resuming is simply closing the popup, so RESUME takes the close button's place.
    popup.m_closeButton = &resume;
    popup.m_homeButton = &home;
    popup.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);

    ui.manager->m_popups.emplace_back(&popup);
    return popup;
}

} // namespace Kestro::Content
