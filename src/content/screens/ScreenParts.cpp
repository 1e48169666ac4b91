/*
 * Creates the common pieces from which popups and panels are put together, each as a child of the
 * transform or window handed in. Layers are stretched to fill their parent, while windows, ribbons
 * and messages get a size and a position. The functions keep nothing: they return a reference to
 * the new piece, and the caller wires it into its screen. Sibling order decides what covers what,
 * so callers add the backdrop first and the blocker last.
 */
#include "content/screens/ScreenParts.h"

#include "content/UiStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Content::ScreenParts {

namespace {
constexpr float kRibbonHeight = 140;
// Taken off the window's width as a whole, not per side: a window 760 wide gets a ribbon of 670.
constexpr float kRibbonInset = 90;
constexpr float kTitleFontSize = 68;
constexpr float kMessageFontSize = 50;
} // namespace

Engine::GameObject& AddLayer(Engine::World& world, Engine::Transform& parent, const std::string& name) {
    Engine::GameObject& layer = world.CreateGameObject(name, &parent);
    Engine::RectTransform::Ensure(layer).Stretch();
    return layer;
}

UI::MoveAndFadeRect& MakeMoveAndFade(Engine::GameObject& object, Engine::Vector2 hideOffset) {
    auto& container = object.AddComponent<UI::MoveAndFadeRect>();
    container.m_canvasGroup = &object.AddComponent<Engine::CanvasGroup>();
    // The object must already have its RectTransform; AddLayer ensures one, but a caller passing
    // its own object has to see to it.
    container.m_rectTfm = Engine::RectTransform::Of(object);
    container.m_HideOffset = hideOffset;
    return container;
}

UI::MoveAndFadeRect& AddMoveAndFadeLayer(Engine::World& world, Engine::Transform& parent,
                                         const std::string& name, Engine::Vector2 hideOffset) {
    return MakeMoveAndFade(AddLayer(world, parent, name), hideOffset);
}

Engine::GameObject& AddClickBlocker(Engine::World& world, Engine::Transform& parent, const UiStyle& style) {
    // Named after the parent, so the one under "PausePopup" is "PausePopupBlocker".
    Engine::GameObject& blocker = AddLayer(world, parent, parent.gameObject().name() + "Blocker");
    auto& surface = blocker.AddComponent<Engine::Image>();
    surface.setSprite(style.Sprite("white"));
    // The image is there to catch touches, not to be seen, hence the clear colour.
    surface.setColor(Engine::Color::Clear());
    // It would otherwise cover the screen's own buttons from the start.
    blocker.SetActive(false);
    return blocker;
}

Engine::Image& AddBackdrop(Engine::World& world, Engine::Transform& parent, const UiStyle& style) {
    auto& backdrop = AddLayer(world, parent, "Backdrop").AddComponent<Engine::Image>();
    backdrop.setSprite(style.Sprite("white"));
    backdrop.setColor(UiStyle::kBackdrop);
    return backdrop;
}

Engine::Image& AddWindow(Engine::World& world, Engine::Transform& parent, const UiStyle& style,
                         Engine::Vector2 size, Engine::Vector2 centre) {
    Engine::Image& window = style.AddImage(world, parent, "Window", "panel", size, UiStyle::kPanel);
    window.rectTransform().setAnchoredPosition(centre);
    return window;
}

Engine::Text& AddTitleRibbon(Engine::World& world, Engine::Image& window, const UiStyle& style,
                             const std::string& title, Engine::Color color) {
    // The ribbon's width follows from this size, so the window must have been sized before the
    // call.
    const Engine::Vector2 windowSize = window.rectTransform().sizeDelta();
    Engine::Image& ribbon = style.AddImage(world, window.transform(), "TitleRibbon", "pill",
                                           {windowSize.x - kRibbonInset, kRibbonHeight}, color);
    // The ribbon is decoration and should not catch touches.
    ribbon.setRaycastTarget(false);
    // Both anchors sit on the middle of the top edge, so the zero position below keeps the ribbon
    // there whatever the window's height.
    ribbon.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
    ribbon.rectTransform().setAnchoredPosition({0, 0});
    return UiStyle::AddLabel(world, ribbon.transform(), "Title", title, kTitleFontSize,
                             Engine::TextAnchor::MiddleCenter);
}

UI::PushButton& AddCornerCloseButton(Engine::World& world, Engine::Image& window, const UiStyle& style,
                                     const std::string& name) {
    constexpr float kSide = 120;
    UI::PushButton& close =
        style.AddButton(world, window.transform(), name, "", "icon_cross", {kSide, kSide}, UiStyle::kWarning);
    close.rectangle().setAnchors({1, 1}, {1, 1});
    // Moves the button 42 units (120 * 0.35) left and down from the corner, so that it overlaps
    // the window.
    close.rectangle().setAnchoredPosition({-kSide * 0.35f, -kSide * 0.35f});
    return close;
}

Engine::Text& AddMessage(Engine::World& world, Engine::Transform& parent, const std::string& name,
                         const std::string& message, Engine::Vector2 size, Engine::Vector2 centre) {
    Engine::Text& text = UiStyle::AddLabel(world, parent, name, message, kMessageFontSize,
                                           Engine::TextAnchor::MiddleCenter, UiStyle::kTextDark);
    text.setOutline({});
    text.setShadow({});
    text.setWrap(true);
    Engine::RectTransform& rect = text.rectTransform();
    // With both anchors on one point, the size delta set next is the label's full size rather than
    // a difference from its parent's.
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(centre);
    return text;
}

} // namespace Kestro::Content::ScreenParts
