/*
 * Builds the popup of a failed level as a tree of UI objects and hands the finished popup to the
 * UI manager. BuildLosePopup lays a backdrop, a window, a layer of buttons and a click blocker on
 * one layer, in that order, and stores what the popup component needs in its fields. The backdrop
 * and window references gathered on the way go into AddAnimations, whose clips keep copies of them
 * for as long as the animator may play. Registration comes last, when the popup's fields are
 * filled.
 */
#include "content/screens/LosePopupBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/LoseMessageText.h"
#include "content/screens/ScreenParts.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/level/LosePopup.h"

namespace Kestro::Content {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::World;
using Scene::MainScene::UI::LosePopup;

// Layout in reference units (1080x1920), from the middle of the screen.
constexpr Vector2 kWindowSize{900, 760};
// Children of the window are placed from the window's own middle, so their screen positions below
// have this value subtracted. The window reaches from 160 - 380 = -220 to 160 + 380 = 540.
constexpr Vector2 kWindowCentre{0, 160};
constexpr float kBadgeSide = 230;
constexpr Vector2 kBadgeCentre{0, 290};
constexpr Vector2 kMessageSize{780, 90};
constexpr Vector2 kMessageCentre{0, 120};
constexpr Vector2 kDuelResultSize{780, 64};
constexpr Vector2 kDuelResultCentre{0, 40};
constexpr Vector2 kMainButtonSize{600, 160};
constexpr Vector2 kMainButtonCentre{0, -95};
constexpr Vector2 kNoThanksSize{440, 110};
// Spans -385 to -275, so this button hangs under the window's lower edge at -220, while the main
// button (-175 to -15) lies on the window.
constexpr Vector2 kNoThanksCentre{0, -330};
constexpr Vector2 kButtonsHideOffset{0, -120};
// The animations: the window pops in over the dimmed level and drops away on a revive.
constexpr float kShowSeconds = 0.4f;
constexpr float kHideSeconds = 0.3f;
constexpr float kWindowStartScale = 0.6f;
constexpr float kWindowEndScale = 0.85f;
constexpr float kBackdropFadeSeconds = 0.25f;
const Engine::Color kNoThanksColor{0.20f, 0.30f, 0.48f, 0.9f};

// Copied by value into each clip's callback. AddAnimations can therefore take a local of
// BuildLosePopup that is gone by the time a clip plays.
struct AnimatedParts {
    Engine::Ref<Engine::Image> backdrop;
    Engine::Ref<Engine::RectTransform> window;
    Engine::Ref<Engine::CanvasGroup> windowGroup;
};

// Reads the current colour at each step and replaces only its alpha, so the tint given to the
// backdrop survives the fade. An empty Ref makes the step do nothing.
Engine::Tween BackdropAlpha(const AnimatedParts& parts, float from, float to, float seconds) {
    return Engine::Tweens::Value(from, to, seconds, [backdrop = parts.backdrop](float a) {
        if (backdrop) backdrop->setColor(backdrop->color().WithAlpha(a));
    });
}

Engine::Tween WindowScale(const AnimatedParts& parts, float from, float to, float seconds) {
    return Engine::Tweens::Value(from, to, seconds, [window = parts.window](float s) {
        if (window) window->setLocalScale(Engine::Vector3(s, s, 1));
    });
}

// Fades the window through its CanvasGroup, so ribbon, badge and texts go with it. The buttons are
// not children of the window and are moved by their own layer.
Engine::Tween WindowAlpha(const AnimatedParts& parts, float from, float to, float seconds) {
    return Engine::Tweens::Value(from, to, seconds, [group = parts.windowGroup](float a) {
        if (group) group->setAlpha(a);
    });
}

void AddAnimations(Engine::Animator& animator, const AnimatedParts& parts) {
    const float backdropAlpha = UiStyle::kBackdrop.a;
    // Until the first show the window waits unseen.
    animator.AddState(
        "Hidden", {"Hidden", [parts](Engine::Sequence& clip) {
                       // Tweens of zero length that put both alphas at 0. The scale can be left
                       // alone, since Show starts from its own scale.
                       clip.Insert(0, BackdropAlpha(parts, 0, 0, 0)).Insert(0, WindowAlpha(parts, 0, 0, 0));
                   }});
    // The three tweens start together at 0: the window is opaque after 0.2 s, the backdrop has its
    // full dimness after 0.25 s, and the scale settles at 0.4 s after overshooting 1.
    animator.AddState("Show", {"Show", [parts, backdropAlpha](Engine::Sequence& clip) {
                                   clip.Insert(0,
                                               BackdropAlpha(parts, 0, backdropAlpha, kBackdropFadeSeconds))
                                       .Insert(0, WindowAlpha(parts, 0, 1, kShowSeconds * 0.5f))
                                       .Insert(0, WindowScale(parts, kWindowStartScale, 1, kShowSeconds)
                                                      .SetEase(Engine::Ease::OutBack, 1.7f));
                               }});
    // Starts from the values on which Show ends (backdrop alpha, window alpha 1, scale 1). Change
    // the end of one clip together with the start of the other, or the window jumps.
    animator.AddState("Hide", {"Hide", [parts, backdropAlpha](Engine::Sequence& clip) {
                                   clip.Insert(0, BackdropAlpha(parts, backdropAlpha, 0, kHideSeconds))
                                       .Insert(0, WindowAlpha(parts, 1, 0, kHideSeconds))
                                       .Insert(0, WindowScale(parts, 1, kWindowEndScale, kHideSeconds)
                                                      .SetEase(Engine::Ease::InBack, 1.7f));
                               }});
    // The triggers carry the same names as the states; code that plays these clips has to set them
    // by exactly these strings.
    animator.AddAnyStateTransition("Show").WhenTrigger("Show");
    animator.AddAnyStateTransition("Hide").WhenTrigger("Hide");
}

UI::PushButton& AddButton(World& world, Engine::Transform& parent, const UiStyle& style,
                          const std::string& name, const std::string& label, Vector2 size, Vector2 centre,
                          Engine::Color color) {
    UI::PushButton& button = style.AddButton(world, parent, name, label, "", size, color);
    button.rectangle().setAnchoredPosition(centre);
    return button;
}

// The buttons get a move-and-fade layer beside the window, so they can slide by kButtonsHideOffset
// without following the window's scale. The layer is returned for the popup to drive, and the four
// buttons are stored in the popup here.
UI::MoveAndFadeRect& BuildButtons(World& world, Engine::Transform& parent, const UiStyle& style,
                                  LosePopup& popup) {
    UI::MoveAndFadeRect& buttons =
        ScreenParts::AddMoveAndFadeLayer(world, parent, "Buttons", kButtonsHideOffset);
    Engine::Transform& holder = buttons.transform();
    // One main button shows at a time, in the same place.
    popup.m_nextBtn = &AddButton(world, holder, style, "NextButton", "CONTINUE", kMainButtonSize,
                                 kMainButtonCentre, UiStyle::kConfirm);
    popup.m_retryBtn = &AddButton(world, holder, style, "RetryButton", "RETRY", kMainButtonSize,
                                  kMainButtonCentre, UiStyle::kAccent);
    popup.m_reviveBtn = &AddButton(world, holder, style, "ReviveButton", "REVIVE", kMainButtonSize,
                                   kMainButtonCentre, UiStyle::kConfirm);
    popup.m_noThanksBtn = &AddButton(world, holder, style, "LoseNoThanksButton", "NO THANKS", kNoThanksSize,
                                     kNoThanksCentre, kNoThanksColor);
    return buttons;
}

} // namespace

// The style, popup layer and manager of `ui` must exist before the call, as they are dereferenced
// at once.
LosePopup& BuildLosePopup(World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    GameObject& object = ScreenParts::AddLayer(world, *ui.popupLayer, "LosePopup");
    auto& popup = object.AddComponent<LosePopup>();
    AnimatedParts parts;
    parts.backdrop = &ScreenParts::AddBackdrop(world, object.transform(), style);

    Engine::Image& window =
        ScreenParts::AddWindow(world, object.transform(), style, kWindowSize, kWindowCentre);
    parts.window = &window.rectTransform();
    parts.windowGroup = &window.gameObject().AddComponent<Engine::CanvasGroup>();
    ScreenParts::AddTitleRibbon(world, window, style, "LEVEL FAILED", UiStyle::kWarning);
    Engine::Image& badge = style.AddImage(world, window.transform(), "Badge", "circle",
                                          {kBadgeSide, kBadgeSide}, UiStyle::kWarning);
    badge.setRaycastTarget(false);
    // From screen to window coordinates: 290 - 160 puts the badge 130 above the window's middle.
    badge.rectTransform().setAnchoredPosition(kBadgeCentre - kWindowCentre);
    style
        .AddImage(world, badge.transform(), "BadgeCross", "icon_cross",
                  {kBadgeSide * 0.55f, kBadgeSide * 0.55f}, UiStyle::kText)
        .setRaycastTarget(false);
    // Created without words; LoseMessageText holds the reference through which it writes the line.
    Engine::Text& message = ScreenParts::AddMessage(world, window.transform(), "Message", "", kMessageSize,
                                                    kMessageCentre - kWindowCentre);
    message.gameObject().AddComponent<LoseMessageText>().m_text = &message;
    Engine::Text& duel = ScreenParts::AddMessage(world, window.transform(), "DuelResult", "", kDuelResultSize,
                                                 kDuelResultCentre - kWindowCentre);
    duel.setColor(UiStyle::kWarning);
    popup.m_duelResultText = &duel;

    popup.m_btnContainerMove = &BuildButtons(world, object.transform(), style, popup);
    auto& animator = object.AddComponent<Engine::Animator>();
    AddAnimations(animator, parts);
    popup.m_animator = &animator;
    // A failed level offers to continue the same attempt rather than to start it again.
    popup.m_useReviveNotRetry = true;
    // Made after the window and the buttons so that it lies over them and can hold back their
    // clicks.
    popup.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);

    ui.manager->m_popups.emplace_back(&popup);
    return popup;
}

} // namespace Kestro::Content
