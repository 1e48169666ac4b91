/*
 * Builds the canvas that the main scene's screens hang from, with its layers, currency counters,
 * options button, processing overlay, save banner and click sound. BuildUiRoot runs the helpers in
 * turn; each makes its objects, adds a UI component and points that component's fields at the
 * parts it drives. The order matters, because siblings made later lie over earlier ones and the
 * manager's lists need bars that already exist. The style made at the start is shared by the
 * helpers and handed back in the result for screens built later.
 */
#include "content/UiRoot.h"

#include "content/SaveStatusBanner.h"
#include "content/UiStyle.h"
#include "content/art/ItemIcons.h"
#include "core/ApplicationManager.h"
#include "gameplay/audio/GameClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/OptionsTopCanvas.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/RectPositionsLerp.h"
#include "ui/framework/UISounds.h"

#include <string>

namespace Kestro::Content {

namespace {

using Engine::Vector2;

// Layout in reference units (1080x1920), from the top corners.
constexpr float kMargin = 40;
constexpr Vector2 kCounterSize{340, 110};
constexpr float kCounterGap = 30;
constexpr float kCounterIconSide = 96;
// Far enough above the top edge to be out of sight, and of touches.
constexpr Vector2 kCounterHiddenOffset{0, 320};
constexpr Vector2 kOptionsButtonSize{130, 130};
constexpr float kOptionsHiddenShift = 400;
constexpr Vector2 kProcessingBoxSize{720, 380};
constexpr float kSpinnerSide = 120;
constexpr float kSpinnerTurnSeconds = 1.2f;

// A layer is an empty rectangle stretched over its parent, so what is placed in it can anchor to
// the parent's edges and corners.
Engine::Transform& AddLayer(Engine::World& world, Engine::Transform& parent, const std::string& name) {
    Engine::GameObject& layer = world.CreateGameObject(name, &parent);
    Engine::RectTransform::Ensure(layer).Stretch();
    return layer.transform();
}

// Takes the offset as right and down from the parent's corner, and adds half the size because the
// position is that of the centre. The first counter, 340x110 with offsets of 40, gets its centre
// at (210, -95); y is negative because up is positive.
void AnchorTopLeft(Engine::RectTransform& rect, Vector2 size, Vector2 offsetFromCorner) {
    rect.setAnchors({0, 1}, {0, 1});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition({offsetFromCorner.x + size.x * 0.5f, -offsetFromCorner.y - size.y * 0.5f});
}

// A quick left-right wobble that settles back where it started.
Engine::AnimationCurve ShakeCurve() {
    // The peaks change sides and shrink: 1, -0.8, 0.5, -0.25, 0.1. The curve must begin and end at
    // 0, or the content would jump at the start or be left off its place.
    return Engine::AnimationCurve({{0, 0, 0, 0},
                                   {0.1f, 1, 0, 0},
                                   {0.25f, -0.8f, 0, 0},
                                   {0.4f, 0.5f, 0, 0},
                                   {0.6f, -0.25f, 0, 0},
                                   {0.8f, 0.1f, 0, 0},
                                   {1, 0, 0, 0}});
}

// Nests three levels: the pill gives the place on screen, the content inside it takes the shake,
// and the icon and amount ride on the content. Shaking therefore leaves the pill and its
// background still.
UI::CurrencyCounter& BuildCounter(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                                  const std::string& name, std::string_view icon, Engine::Color iconColor,
                                  float leftOffset) {
    Engine::Image& pill = style.AddImage(world, parent, name, "pill", kCounterSize, UiStyle::kPanelDark);
    pill.setRaycastTarget(false);
    Engine::RectTransform& pillRect = pill.rectTransform();
    AnchorTopLeft(pillRect, kCounterSize, {leftOffset, kMargin});
    // The shake moves this holder from x = 0, so the pill's own place is kept.
    Engine::GameObject& content = world.CreateGameObject(name + "Content", &pillRect);
    Engine::RectTransform& contentRect = Engine::RectTransform::Ensure(content);
    contentRect.Stretch();
    Engine::Image& iconImage = style.AddImage(world, contentRect, name + "Icon", icon,
                                              {kCounterIconSide, kCounterIconSide}, iconColor);
    iconImage.setRaycastTarget(false);
    iconImage.rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
    // Centred 48 + 8 = 56 units from the left edge, so the icon spans 8 to 104.
    iconImage.rectTransform().setAnchoredPosition({kCounterIconSide * 0.5f + 8, 0});
    Engine::Text& amount =
        UiStyle::AddLabel(world, contentRect, name + "Amount", "0", 62, Engine::TextAnchor::MiddleRight);
    // The amount starts at 96 + 16 = 112, 8 units clear of the icon, and ends 28 short of the
    // right edge. That leaves 340 - 112 - 28 = 200 units for the digits.
    amount.rectTransform().setOffsets({kCounterIconSide + 16, 0}, {-28, 0});

    auto& counter = pill.gameObject().AddComponent<UI::CurrencyCounter>();
    counter.m_counterTextArray = {&amount};
    counter.m_iconRect = &iconImage.rectTransform();
    // The hidden offset goes with the pill's rectangle and the shake with the content's, so the
    // two movements never write to the same rectangle.
    counter.m_rectTransformParent = &pillRect;
    counter.m_hiddenOffset = kCounterHiddenOffset;
    counter.m_shakeParent = &contentRect;
    counter.m_shakeCurveX = ShakeCurve();
    return counter;
}

UI::MoneyTopCanvas& BuildMoneyBar(Engine::World& world, const UiStyle& style, Engine::Transform& layer) {
    Engine::Transform& bar = AddLayer(world, layer, "MoneyTopCanvas");
    // BuildCounter has to set m_iconRect before it returns, since the rim is made a child of that
    // icon and so moves with it.
    UI::CurrencyCounter& soft =
        BuildCounter(world, style, bar, "SoftCounter", "circle", UiStyle::kCoin, kMargin);
    // The coin's rim: a ring over the disc.
    Engine::Image& rim =
        style.AddImage(world, soft.m_iconRect->transform(), "CoinRim", "ring",
                       {kCounterIconSide * 0.72f, kCounterIconSide * 0.72f}, UiStyle::kCoinRim);
    rim.setRaycastTarget(false);
    // The second counter starts at 40 + 340 + 30 = 410 units from the left, one gap after the
    // first.
    UI::CurrencyCounter& hard = BuildCounter(world, style, bar, "HardCounter", "icon_gem", UiStyle::kGem,
                                             kMargin + kCounterSize.x + kCounterGap);
    auto& money = bar.gameObject().AddComponent<UI::MoneyTopCanvas>();
    money.m_softCounter = &soft;
    money.m_hardCounter = &hard;
    return money;
}

// Returns the bar's component and hands the button out through the reference, so that the caller
// can keep both.
UI::OptionsTopCanvas& BuildOptionsBar(Engine::World& world, const UiStyle& style, Engine::Transform& layer,
                                      UI::PushButton*& button) {
    Engine::Transform& bar = AddLayer(world, layer, "OptionsTopCanvas");
    button =
        &style.AddButton(world, bar, "OptionsButton", "", "icon_gear", kOptionsButtonSize, UiStyle::kAccent);
    Engine::RectTransform& rect = button->rectangle();
    rect.setAnchors({1, 1}, {1, 1});
    // Measured from the top right corner: 40 + 65 = 105 units in and down, to the button's centre.
    // Shifted by 400 the centre stands at x = 295, so the button's left edge is 230 units past the
    // screen's edge.
    const Vector2 shown{-kMargin - kOptionsButtonSize.x * 0.5f, -kMargin - kOptionsButtonSize.y * 0.5f};
    // The button starts in the hidden pose, the same as the first entry of m_poses, so it does not
    // flash on screen before the bar is shown.
    rect.setAnchoredPosition(shown + Vector2(kOptionsHiddenShift, 0));
    auto& lerp = bar.gameObject().AddComponent<UI::RectPositionsLerp>();
    lerp.m_rect = &rect;
    // The order is part of the contract with whoever picks a pose by index: 0 is hidden, 1 is
    // shown.
    lerp.m_poses = {shown + Vector2(kOptionsHiddenShift, 0), shown};
    auto& options = bar.gameObject().AddComponent<UI::OptionsTopCanvas>();
    options.m_posLerp = &lerp;
    return options;
}

UI::ProcessingPopup& BuildProcessingOverlay(Engine::World& world, const UiStyle& style,
                                            Engine::Transform& parent) {
    Engine::Transform& overlay = AddLayer(world, parent, "ProcessingPopup");
    // The backdrop takes every touch while the overlay is up.
    auto& backdrop = overlay.gameObject().AddComponent<Engine::Image>();
    // A plain white sprite takes the tint unchanged; its alpha of 0.65 dims the screen underneath
    // without covering it.
    backdrop.setSprite(style.Sprite("white"));
    backdrop.setColor(UiStyle::kBackdrop);
    Engine::Image& box = style.AddImage(world, overlay, "Box", "panel", kProcessingBoxSize, UiStyle::kPanel);
    Engine::Text& message = UiStyle::AddLabel(world, box.transform(), "Message", "", 54,
                                              Engine::TextAnchor::MiddleCenter, UiStyle::kTextDark);
    // Labels come with a dark outline, which would blur dark text on this light panel.
    message.setOutline({});
    message.rectTransform().setOffsets({30, 0}, {-30, -150});
    Engine::Image& spinner = style.AddImage(world, box.transform(), "Spinner", "icon_spinner",
                                            {kSpinnerSide, kSpinnerSide}, UiStyle::kAccent);
    // The spinner spans 20 to 140 units above the box's centre, within its half height of 190.
    spinner.rectTransform().setAnchoredPosition({0, 80});
    // A full turn ends in the orientation it began with, so with a linear ease the endless loop
    // shows no jump or change of speed.
    Engine::Tweens::LocalRotate(spinner.transform(), {0, 0, -360}, kSpinnerTurnSeconds,
                                Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
    auto& processing = overlay.gameObject().AddComponent<UI::ProcessingPopup>();
    processing.m_message = &message;
    processing.m_processIndicator = &spinner.gameObject();
    // Hidden only after the component has its message and spinner, so it is ready when first
    // switched on.
    overlay.gameObject().SetActive(false);
    return processing;
}

// The source and the component that refers to it sit on the same object, so neither outlives the
// other.
void BuildClickSound(Engine::GameObject& root) {
    auto& source = root.AddComponent<Engine::AudioSource>();
    source.clip = std::string(ClipNames::ButtonClick);
    source.group = Engine::MixerGroup::Sfx;
    root.AddComponent<UISounds>().m_clicSound = &source;
}

} // namespace

UiRoot BuildUiRoot(Engine::World& world) {
    world.BeginBatch();
    UiRoot root;
    root.style = std::make_shared<UiStyle>();
    // The item icons come from the game's assets, so they are added only when the application
    // manager is up. Without it the root is still built, with the style's own sprites alone.
    if (ApplicationManager::isInitialized())
        Art::AddItemIcons(*root.style->atlas(), ApplicationManager::assets());
    Engine::GameObject& canvasObject = world.CreateGameObject("UICanvas");
    root.canvas = &canvasObject.AddComponent<Engine::Canvas>();
    // Phones are taller than the layout and desktop windows may be wider: every screen stays whole.
    root.canvas->setScreenMatchMode(Engine::ScreenMatchMode::Expand);
    Engine::RectTransform& canvasRect = Engine::RectTransform::Ensure(canvasObject);
    // These three fix the stacking from the bottom up: panels, bars, popups. The bars are filled
    // in after the popup layer exists, yet stay below it because their parent was made earlier.
    root.panelLayer = &AddLayer(world, canvasRect, "Panels");
    root.topCanvasLayer = &AddLayer(world, canvasRect, "TopCanvases");
    root.popupLayer = &AddLayer(world, canvasRect, "Popups");
    root.moneyTopCanvas = &BuildMoneyBar(world, *root.style, *root.topCanvasLayer);
    root.optionsTopCanvas = &BuildOptionsBar(world, *root.style, *root.topCanvasLayer, root.optionsButton);
    // Placed on the canvas itself after the layers, so its backdrop covers panels, bars and popups
    // alike.
    root.processingPopup = &BuildProcessingOverlay(world, *root.style, canvasRect);
    BuildSaveStatusBanner(world, *root.style, canvasRect);
    BuildClickSound(canvasObject);
    root.manager = &canvasObject.AddComponent<UI::MainSceneUIManager>();
    // The manager holds plain pointers to the bars, so they must be built before this point.
    root.manager->m_topCanvases = {root.moneyTopCanvas, root.optionsTopCanvas};
    root.manager->m_processingPopup = root.processingPopup;
    world.EndBatch();
    return root;
}

} // namespace Kestro::Content
