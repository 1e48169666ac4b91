/*
 * Assembles the panel shown after a level as a tree of objects and wires the pieces into a
 * WinPanel component. BuildWinPanel drives the work: it creates the root, backdrop and content,
 * calls a helper for each section and stores the results in the panel's fields, while some helpers
 * write to the panel directly. Creation order matters: later siblings draw over earlier ones, and
 * the animator reads the backdrop's alpha as it is built. Nothing here starts the reveal; the
 * animator begins in Hidden and the sprays wait to be played. Registration with the UI manager
 * comes last, once the fields are filled.
 */
#include "content/screens/WinPanelBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/level/ItemUnlockGauge.h"
#include "ui/level/WinPanel.h"

#include <array>
#include <string>

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Scene::MainScene::UI::ItemUnlockGauge;
using Scene::MainScene::UI::WinPanel;

// Layout in reference units (1080x1920) from the screen's centre, top to bottom.
constexpr Vector2 kContentCentre{0, 180};
// The y values of the stars, level text, card and duel lines count from the centre of WinContent,
// which sits 180 above the screen's centre. The middle star at 580 is therefore 760 above the
// screen's centre, and its 200-unit side ends at 860, inside the 960 that half the reference
// height gives.
constexpr float kStarsY = 580;
constexpr float kStarRuleFontSize = 36;
constexpr Vector2 kStarRuleSize{260, 50};
constexpr Color kStarMissed{0.55f, 0.62f, 0.72f, 0.55f};
constexpr float kDuelResultY = -520;
constexpr float kDuelResultFontSize = 64;
constexpr float kDuelBonusFontSize = 48;
constexpr Vector2 kDuelLineSize{960, 80};
constexpr float kLevelTextY = 360;
constexpr Vector2 kLevelTextSize{960, 170};
constexpr float kLevelTextFontSize = 124;
constexpr Vector2 kCardSize{880, 720};
// The card spans 260 down to -460 in WinContent. The level text ends at 275 and the duel line
// starts at -480, so a card more than 30 units taller would reach the text unless something moves.
constexpr float kCardY = -100;
constexpr Vector2 kGainPillSize{560, 150};
// Counted from the card's centre, as is the gauge's y. The pill covers 305 to 155 and the gauge
// 110 to -310, which leaves 45 units between them and 50 under the gauge, as half the card is 360.
constexpr float kGainPillY = 230;
constexpr float kGainIconSide = 120;
constexpr float kGainFontSize = 96;
constexpr Vector2 kGaugeSize{800, 420};
constexpr float kGaugeY = -100;
constexpr float kPreviewFrameSide = 230;
constexpr float kPreviewIconSide = 170;
constexpr float kPreviewY = 70;
constexpr float kBadgeSide = 82;
constexpr Vector2 kTrackSize{660, 76};
constexpr float kTrackY = -130;
constexpr float kTrackPadding = 14;
constexpr float kPercentFontSize = 46;
// Counted from the screen's centre, because the buttons hang on the panel root and not on
// WinContent: their box covers -420 to -860. The card's scale and fade therefore leave them alone,
// and their own container moves and fades them.
constexpr float kButtonsY = -640;
constexpr Vector2 kButtonsSize{900, 440};
constexpr Vector2 kCollectSize{580, 176};
constexpr float kCollectY = 70;
constexpr Vector2 kMultiplierBadgeSize{150, 86};
constexpr Vector2 kNoThanksSize{400, 96};
constexpr float kNoThanksY = -120;

// Hidden containers wait a little below (or above) where they show, faded out.
constexpr Vector2 kButtonsHideOffset{0, -140};
constexpr Vector2 kGaugeHideOffset{0, -60};
constexpr Vector2 kStarHideOffset{0, 90};
constexpr float kContainerMoveDuration = 0.4f;

// The panel's own show and hide: the card pops up from a smaller size as it fades in.
constexpr float kHiddenScale = 0.6f;
constexpr float kShowDuration = 0.45f;
constexpr float kFadeInDuration = 0.25f;
constexpr float kHideScale = 0.85f;
constexpr float kHideDuration = 0.3f;

// Darker than the popups' backdrop: the level behind is busy and the reward must read at a glance.
constexpr float kBackdropAlpha = 0.8f;
constexpr Color kBarColor{0.30f, 0.85f, 0.40f, 1};
constexpr Color kGlowColor{1, 1, 1, 0.55f};
constexpr Color kTrackColor{0.08f, 0.17f, 0.33f, 0.9f};
constexpr Color kPreviewFrameColor{0.85f, 0.93f, 1, 1};
constexpr Color kNoThanksColor{0.30f, 0.42f, 0.60f, 1};
constexpr std::array<Color, 3> kConfettiColors{Color{1, 0.35f, 0.48f, 1}, Color{1, 0.82f, 0.25f, 1},
                                               Color{0.23f, 0.81f, 0.67f, 1}};

// The look of a one-shot spray. The constants below fill it by position, so a new field or a
// changed order has to be carried into them too.
struct Burst {
    int count;
    // The longest life in seconds. AddSpray lets particles live from 70% of it up to the full
    // value, so a piece of confetti lasts 1.54 to 2.2 seconds.
    float lifetime;
    float minSpeed, maxSpeed;
    float minSize, maxSize;
    float gravity; // the rectangle's units are tiny against metres: a strong pull reads as a fall
    float radius;
};
// Used once per colour by BuildConfetti, so with three colours the 45 pieces become 135.
constexpr Burst kConfetti{45, 2.2f, 500, 1300, 20, 34, 45, 40};
constexpr Burst kCoinSpray{12, 0.9f, 500, 900, 46, 64, 110, 40};
constexpr Burst kStarSpray{18, 0.9f, 300, 700, 40, 64, 40, 60};

// Gives an object its rectangle, size and position in one step. The position is relative to the
// anchors in the parent, so the same numbers mean another place on the screen under another
// parent.
RectTransform& Place(GameObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = RectTransform::Ensure(object);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

Engine::CanvasGroup& AddGroup(GameObject& object) {
    return object.AddComponent<Engine::CanvasGroup>();
}

// Lets an object slide and fade as one block. The canvas group is added here, so callers pass
// objects that have none yet, and they set the resting position beforehand. Stars, gauge and
// buttons share the duration and differ in their offset.
Kestro::UI::MoveAndFadeRect& AddContainer(GameObject& object, Vector2 hideOffset) {
    auto& container = object.AddComponent<Kestro::UI::MoveAndFadeRect>();
    container.m_rectTfm = RectTransform::Of(object);
    container.m_canvasGroup = &AddGroup(object);
    container.m_HideOffset = hideOffset;
    container.m_duration = kContainerMoveDuration;
    return container;
}

// A one-shot spray of sprites out of the element's centre, drawn on the canvas.
Engine::ParticleSystem& AddSpray(Engine::World& world, Transform& parent, const std::string& name,
                                 const Burst& look, std::shared_ptr<const Engine::Sprite> sprite,
                                 Color color) {
    GameObject& object = world.CreateGameObject(name, &parent);
    Place(object, {0, 0}, {0, 0});
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.main.duration = look.lifetime;
    system.main.looping = false;
    // With looping off as well, the system stays idle until code that holds a pointer to it plays
    // it, and each play gives one burst.
    system.main.playOnAwake = false;
    system.main.startLifetime = Engine::ParticleRange::Between(look.lifetime * 0.7f, look.lifetime);
    system.main.startSpeed = Engine::ParticleRange::Between(look.minSpeed, look.maxSpeed);
    system.main.startSize = Engine::ParticleRange::Between(look.minSize, look.maxSize);
    system.main.startColor = color;
    system.main.gravityModifier = look.gravity;
    system.main.simulationSpace = Engine::SimulationSpace::Local;
    // The particles come from the single burst at time 0 alone; a rate above 0 would add a trickle
    // for the whole duration.
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, look.count}};
    system.shape.shapeType = Engine::ParticleShapeType::Sphere;
    system.shape.radius = look.radius;
    system.colorOverLifetime.enabled = true;
    // The colour keys stay white so that they don't tint the start colour. The alpha keys hold 1
    // until 70% of the life and then fall to 0: a coin that lives the full 0.9 seconds begins to
    // fade at 0.63.
    system.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::White(), 1}},
                                           {{1, 0}, {1, 0.7f}, {0, 1}});
    object.AddComponent<Engine::ParticleGraphic>().setSprite(std::move(sprite));
    return system;
}

// Returns the first system alone, as the others are its children and restart with it. The caller
// passes the panel root as parent, so the card's scale and fade don't affect the confetti.
Engine::ParticleSystem& BuildConfetti(Engine::World& world, const UiStyle& style, Transform& parent) {
    // One system per colour: the parent's restart reaches its children.
    Engine::ParticleSystem& first =
        AddSpray(world, parent, "Burst", kConfetti, style.Sprite("white"), kConfettiColors[0]);
    // The system is no child of WinContent, so the content's own offset has to be added to land on
    // the level text: 180 + 360 = 540. The other colours need no position, as they sit on this
    // one.
    first.transform().setLocalPosition({kContentCentre.x, kContentCentre.y + kLevelTextY, 0});
    for (std::size_t i = 1; i < kConfettiColors.size(); ++i)
        AddSpray(world, first.transform(), "Burst" + std::to_string(i), kConfetti, style.Sprite("white"),
                 kConfettiColors[i]);
    return first;
}

// The three stars, each over the words of what earns it; they come in one after another.
std::vector<Engine::Ref<Kestro::UI::MoveAndFadeRect>> BuildStars(Engine::World& world, const UiStyle& style,
                                                                 Transform& parent, WinPanel& panel) {
    struct Star {
        Vector2 position;
        float side;
        const char* rule;
    };
    // The outer stars are smaller and 40 units lower, which gives the row its arch. The words are
    // labels and nothing here ties them to how a star is earned, so a changed rule needs its text
    // changed here as well.
    constexpr Star stars[] = {{{-250, kStarsY - 40}, 150, "FINISH"},
                              {{0, kStarsY}, 200, "80% COINS"},
                              {{250, kStarsY - 40}, 150, "NO HIT"}};
    std::vector<Engine::Ref<Kestro::UI::MoveAndFadeRect>> blocks;
    for (const Star& star : stars) {
        // The number of blocks finished so far is also the star's index, so the block must be
        // added at the end of the loop. The same index picks the slot in m_starImages, which has
        // to hold as many entries as there are stars here.
        const std::size_t index = blocks.size();
        Engine::Image& image = style.AddImage(world, parent, "Star" + std::to_string(index), "icon_star",
                                              {star.side, star.side}, UiStyle::kCoin);
        image.setRaycastTarget(false);
        image.rectTransform().setAnchoredPosition(star.position);
        Engine::Text& rule =
            UiStyle::AddLabel(world, image.transform(), "StarRule" + std::to_string(index), star.rule,
                              kStarRuleFontSize, Engine::TextAnchor::MiddleCenter);
        // Half the side plus 0.6 of the font size puts the words just under the star: at -121.6
        // for the 200-unit star and -96.6 for the 150-unit ones. Being a child of the image, the
        // label moves and fades with it.
        Place(rule.gameObject(), {0, -star.side * 0.5f - kStarRuleFontSize * 0.6f}, kStarRuleSize);
        panel.m_starImages[index] = &image;
        blocks.emplace_back(&AddContainer(image.gameObject(), kStarHideOffset));
    }
    panel.m_starEarnedColor = UiStyle::kCoin;
    panel.m_starMissedColor = kStarMissed;
    return blocks;
}

// Under the card: who won the duel, and the bonus a won duel paid.
void BuildDuelLine(Engine::World& world, Transform& parent, WinPanel& panel) {
    // Both lines start empty, so they take up no visible room until the panel writes to them
    // through the two fields set below.
    Engine::Text& result = UiStyle::AddLabel(world, parent, "DuelResult", "", kDuelResultFontSize,
                                             Engine::TextAnchor::MiddleCenter);
    Place(result.gameObject(), {0, kDuelResultY}, kDuelLineSize);
    // Best fit lets a long result shrink from 64 down to 32 to stay within its 960-unit line.
    result.setBestFit(true, static_cast<int>(kDuelResultFontSize * 0.5f),
                      static_cast<int>(kDuelResultFontSize));
    Engine::Text& bonus = UiStyle::AddLabel(world, parent, "DuelBonus", "", kDuelBonusFontSize,
                                            Engine::TextAnchor::MiddleCenter, UiStyle::kCoin);
    Place(bonus.gameObject(), {0, kDuelResultY - kDuelResultFontSize}, kDuelLineSize);
    panel.m_duelResultText = &result;
    panel.m_duelBonusText = &bonus;
}

// Builds the pill with the coin icon and the amount, and puts the counter on the pill itself. The
// counter works through the pointers set at the end, so the label, icon and pill must live as long
// as it does.
Kestro::UI::CurrencyCounter& BuildGainCounter(Engine::World& world, const UiStyle& style, Transform& card) {
    Engine::Image& pill =
        style.AddImage(world, card, "GainCounter", "pill", kGainPillSize, UiStyle::kPanelDark);
    pill.setRaycastTarget(false);
    pill.rectTransform().setAnchoredPosition({0, kGainPillY});
    Engine::Image& icon = style.AddImage(world, pill.transform(), "GainIcon", "icon_coin",
                                         {kGainIconSide, kGainIconSide}, Color::White());
    icon.setRaycastTarget(false);
    icon.rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
    // Counted from the pill's left edge because of the anchors: 120 / 2 + 20 = 80, which leaves 20
    // units free to the left of the icon.
    icon.rectTransform().setAnchoredPosition({kGainIconSide * 0.5f + 20, 0});
    Engine::Text& amount = UiStyle::AddLabel(world, pill.transform(), "GainAmount", "0", kGainFontSize,
                                             Engine::TextAnchor::MiddleCenter);
    // Keeps the number clear of the icon. The icon ends at 140 and the text area starts at 150;
    // with 30 units free on the right, 380 of the pill's 560 are left for the digits.
    amount.rectTransform().setOffsets({kGainIconSide + 30, 0}, {-30, 0});
    auto& counter = pill.gameObject().AddComponent<Kestro::UI::CurrencyCounter>();
    counter.m_counterTextArray = {&amount};
    counter.m_iconRect = &icon.rectTransform();
    counter.m_rectTransformParent = &pill.rectTransform();
    return counter;
}

// Builds the preview of the item with its progress bar. The function has two results: the gauge is
// returned, and the block that slides and fades it comes back through the container reference,
// which is overwritten whatever it held.
ItemUnlockGauge& BuildGauge(Engine::World& world, const UiStyle& style, Transform& card,
                            Kestro::UI::MoveAndFadeRect*& container) {
    GameObject& root = UiStyle::AddElement(world, card, "ItemGauge", kGaugeSize);
    RectTransform& rootRect = Place(root, {0, kGaugeY}, kGaugeSize);
    container = &AddContainer(root, kGaugeHideOffset);

    Engine::Image& frame = style.AddImage(world, rootRect, "PreviewFrame", "circle",
                                          {kPreviewFrameSide, kPreviewFrameSide}, kPreviewFrameColor);
    frame.setRaycastTarget(false);
    frame.rectTransform().setAnchoredPosition({0, kPreviewY});
    Engine::Image& rim = style.AddImage(world, frame.transform(), "PreviewRim", "ring",
                                        {kPreviewFrameSide, kPreviewFrameSide}, UiStyle::kAccent);
    rim.setRaycastTarget(false);
    Engine::Image& preview = style.AddImage(world, frame.transform(), "Preview", "white",
                                            {kPreviewIconSide, kPreviewIconSide}, Color::White());
    preview.setRaycastTarget(false);
    preview.setPreserveAspect(true);
    // 230 * 0.36 = 82.8 to the right and down, about 117 from the frame's centre along the
    // diagonal. With a radius of 115 the badge sits right on the rim.
    const Vector2 badgeAt{kPreviewFrameSide * 0.36f, -kPreviewFrameSide * 0.36f};
    Engine::Image& lock = style.AddImage(world, frame.transform(), "LockBadge", "icon_lock",
                                         {kBadgeSide, kBadgeSide}, Color::White());
    lock.setRaycastTarget(false);
    lock.rectTransform().setAnchoredPosition(badgeAt);
    Engine::Image& check = style.AddImage(world, frame.transform(), "CheckBadge", "icon_check",
                                          {kBadgeSide, kBadgeSide}, Color::White());
    check.setRaycastTarget(false);
    check.rectTransform().setAnchoredPosition(badgeAt);
    // Lock and check share one spot, so just one of them may be active. The gauge starts as not
    // complete; it gets the two in separate lists below and can swap them.
    check.gameObject().SetActive(false);

    Engine::Image& track = style.AddImage(world, rootRect, "Track", "pill", kTrackSize, kTrackColor);
    track.setRaycastTarget(false);
    track.rectTransform().setAnchoredPosition({0, kTrackY});
    // The bar's width is the progress times 100 units: this holder stretches those to the track.
    const float innerWidth = kTrackSize.x - 2 * kTrackPadding;
    // The track is 660 wide with 14 of padding on both sides, so the inside is 632 and the
    // holder's x scale is 6.32. At half progress the bar is 50 units wide and covers 316 on the
    // track.
    GameObject& scale = world.CreateGameObject("BarScale", &track.transform());
    RectTransform& scaleRect = RectTransform::Ensure(scale);
    scaleRect.setAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot and anchors on the left edge, the stretch grows to the right only and the
    // bar's start stays 14 units inside the track. The bar below uses the same setting so that it
    // fills from the left.
    scaleRect.setPivot({0, 0.5f});
    scaleRect.setSizeDelta({100, kTrackSize.y - 2 * kTrackPadding});
    scaleRect.setAnchoredPosition({kTrackPadding, 0});
    scale.transform().setLocalScale({innerWidth / 100, 1, 1});
    // Starts with no width, which is zero progress. The height is already the final 48 units,
    // because the holder scales x alone.
    Engine::Image& bar =
        style.AddImage(world, scaleRect, "Bar", "white", {0, kTrackSize.y - 2 * kTrackPadding}, kBarColor);
    bar.setRaycastTarget(false);
    bar.rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
    bar.rectTransform().setPivot({0, 0.5f});
    bar.rectTransform().setAnchoredPosition({0, 0});
    GameObject& glowObject = world.CreateGameObject("Glow", &bar.transform());
    RectTransform::Ensure(glowObject).Stretch();
    auto& glow = glowObject.AddComponent<Engine::RawImage>();
    // Starts invisible and stretched over the bar, so it follows the bar's width without being
    // resized.
    glow.setColor(kGlowColor.WithAlpha(0));
    glow.setRaycastTarget(false);
    // A child of the track and not of BarScale, whose x scale would pull the digits wide. Created
    // after the bar, it also draws over it.
    Engine::Text& percent = UiStyle::AddLabel(world, track.transform(), "Percent", "0%", kPercentFontSize,
                                              Engine::TextAnchor::MiddleCenter);

    Engine::ParticleSystem& completion = AddSpray(world, frame.transform(), "CompleteBurst", kStarSpray,
                                                  style.Sprite("icon_star"), UiStyle::kCoin);

    auto& gauge = root.AddComponent<ItemUnlockGauge>();
    gauge.m_parentRectTfm = &rootRect;
    gauge.m_gaugeRectTfm = &bar.rectTransform();
    gauge.m_innerGaugeRawImg = &glow;
    gauge.m_completionPercentTxt = &percent;
    gauge.m_perviewImg = &preview;
    gauge.m_notCompleteGOArray = {&lock.gameObject()};
    gauge.m_completedGOArray = {&check.gameObject()};
    gauge.m_completePS = &completion;
    return gauge;
}

// Builds a button with a coin icon and a coin spray. The spray gets the button's name plus
// "Coins", so the two buttons' sprays can be told apart in the object tree.
Kestro::UI::PushButton& BuildCollectButton(Engine::World& world, const UiStyle& style, Transform& parent,
                                           const std::string& name, Color color) {
    Kestro::UI::PushButton& button =
        style.AddButton(world, parent, name, "0", "icon_coin", kCollectSize, color);
    button.rectangle().setAnchoredPosition({0, kCollectY});
    // The coins fly out of the button as they are paid.
    button.m_clickParticles = &AddSpray(world, button.transform(), name + "Coins", kCoinSpray,
                                        style.Sprite("icon_coin"), Color::White());
    return button;
}

Kestro::UI::MoveAndFadeRect& BuildButtons(Engine::World& world, const UiStyle& style, Transform& parent,
                                          WinPanel& panel) {
    GameObject& root = UiStyle::AddElement(world, parent, "WinButtons", kButtonsSize);
    Place(root, {0, kButtonsY}, kButtonsSize);
    auto& container = AddContainer(root, kButtonsHideOffset);
    panel.m_normalCollectBtn =
        &BuildCollectButton(world, style, root.transform(), "CollectButton", UiStyle::kConfirm);
    // Built at the same place and size as the plain collect button and later than it, so it covers
    // that one completely when both are active.
    Kestro::UI::PushButton& multiplied =
        BuildCollectButton(world, style, root.transform(), "MultipliedCollectButton", UiStyle::kWarning);
    Engine::Image& badge = style.AddImage(world, multiplied.transform(), "MultiplierBadge", "pill",
                                          kMultiplierBadgeSize, UiStyle::kCoin);
    badge.setRaycastTarget(false);
    // Puts the badge over the button's upper right corner at 237.5 and 70.8. Its right edge then
    // stands 22.5 units out from the button and its top 25.8 above it.
    badge.rectTransform().setAnchoredPosition({kCollectSize.x * 0.5f - kMultiplierBadgeSize.x * 0.35f,
                                               kCollectSize.y * 0.5f - kMultiplierBadgeSize.y * 0.2f});
    // The number comes from the panel's own constant, so the badge can't drift from it; a
    // multiplier of 3 would read "×3".
    Engine::Text& times = UiStyle::AddLabel(world, badge.transform(), "MultiplierText",
                                            "\u00D7" + std::to_string(WinPanel::kRewardMultiplier), 56,
                                            Engine::TextAnchor::MiddleCenter, UiStyle::kTextDark);
    times.setOutline({});
    panel.m_multipliedCollectBtn = &multiplied;
    Kestro::UI::PushButton& noThanks = style.AddButton(world, root.transform(), "WinNoThanksButton",
                                                       "NO THANKS", "", kNoThanksSize, kNoThanksColor);
    noThanks.rectangle().setAnchoredPosition({0, kNoThanksY});
    panel.m_noThanksBtn = &noThanks;
    return container;
}

// "Hidden" until the panel shows, then "Show" and "Hide" on their triggers.
Engine::Animator& BuildAnimator(GameObject& panelObject, Transform& content,
                                Engine::CanvasGroup& contentGroup, Engine::Image& backdrop) {
    auto& animator = panelObject.AddComponent<Engine::Animator>();
    // Read once, while the backdrop still has its full alpha. Show fades back to this value, so
    // the backdrop's colour must be set before the animator is built and not changed by a fade in
    // between.
    const float backdropAlpha = backdrop.color().a;
    // Pointers are taken because the lambdas capture by value: capturing the references themselves
    // would copy the objects, and the tweens would then run on the copies.
    Engine::Image* shade = &backdrop;
    Transform* body = &content;
    Engine::CanvasGroup* group = &contentGroup;
    // The tweens last 0 seconds, so this state snaps the card to 0.6 of its size, with both card
    // and backdrop invisible.
    animator.AddState("Hidden", {"Hidden", [=](Engine::Sequence& s) {
                                     s.Append(Engine::Tweens::Scale(*body, kHiddenScale, 0))
                                         .Join(Engine::Tweens::Fade(*group, 0, 0))
                                         .Join(Engine::Tweens::Fade(*shade, 0, 0));
                                 }});
    animator.AddState(
        "Show", {"Show", [=](Engine::Sequence& s) {
                     // OutBack carries the scale a little past 1 before it settles. The fades take
                     // 0.25 of the 0.45 seconds, so the card is fully opaque by the time it comes
                     // to rest.
                     s.Append(Engine::Tweens::Scale(*body, 1, kShowDuration).SetEase(Engine::Ease::OutBack))
                         .Join(Engine::Tweens::Fade(*group, 1, kFadeInDuration))
                         .Join(Engine::Tweens::Fade(*shade, backdropAlpha, kFadeInDuration));
                 }});
    animator.AddState(
        "Hide",
        {"Hide", [=](Engine::Sequence& s) {
             s.Append(Engine::Tweens::Scale(*body, kHideScale, kHideDuration).SetEase(Engine::Ease::InQuad))
                 .Join(Engine::Tweens::Fade(*group, 0, kHideDuration))
                 .Join(Engine::Tweens::Fade(*shade, 0, kHideDuration));
         }});
    animator.SetDefaultState("Hidden");
    // Being any-state transitions, the triggers work in the middle of another state too, so a Hide
    // can cut a Show short. No transition set here leads back to Hidden.
    animator.AddAnyStateTransition("Show").WhenTrigger("Show");
    animator.AddAnyStateTransition("Hide").WhenTrigger("Hide");
    return animator;
}

} // namespace

// Uses ui.style and ui.manager without a null check, so both must be set before the call. Each
// call adds another panel to the manager's list.
void BuildWinPanel(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    GameObject& panelObject = world.CreateGameObject("WinPanel", ui.panelLayer);
    RectTransform::Ensure(panelObject).Stretch();

    // It takes every touch, so nothing of the level under it is pressed.
    auto& backdrop = panelObject.AddComponent<Engine::Image>();
    backdrop.setSprite(style.Sprite("white"));
    backdrop.setColor(UiStyle::kBackdrop.WithAlpha(kBackdropAlpha));

    GameObject& content = world.CreateGameObject("WinContent", &panelObject.transform());
    Place(content, kContentCentre, {kCardSize.x, kCardSize.y});
    // One group over the whole content lets the animator fade the card, stars and texts with a
    // single tween.
    Engine::CanvasGroup& contentGroup = AddGroup(content);
    // Its creation hook runs when the panel first opens; the fields are filled before that.
    WinPanel& panel = panelObject.AddComponent<WinPanel>();
    auto stars = BuildStars(world, style, content.transform(), panel);
    Engine::Text& levelText = UiStyle::AddLabel(world, content.transform(), "LevelText", "LEVEL 1",
                                                kLevelTextFontSize, Engine::TextAnchor::MiddleCenter);
    Place(levelText.gameObject(), {0, kLevelTextY}, kLevelTextSize);
    Engine::Image& card =
        style.AddImage(world, content.transform(), "Card", "panel", kCardSize, UiStyle::kPanel);
    card.setRaycastTarget(false);
    card.rectTransform().setAnchoredPosition({0, kCardY});
    Kestro::UI::CurrencyCounter& gain = BuildGainCounter(world, style, card.transform());
    // Filled in by BuildGauge on the next line and handed to the panel further down.
    Kestro::UI::MoveAndFadeRect* gaugeContainer = nullptr;
    ItemUnlockGauge& gauge = BuildGauge(world, style, card.transform(), gaugeContainer);
    BuildDuelLine(world, content.transform(), panel);

    // Made after the content and before the buttons, so the confetti falls in front of the card
    // but behind the buttons.
    Engine::ParticleSystem& confetti = BuildConfetti(world, style, panelObject.transform());

    Kestro::UI::MoveAndFadeRect& buttons = BuildButtons(world, style, panelObject.transform(), panel);
    // Last, so it covers everything while it is up.
    GameObject& blocker = world.CreateGameObject("WinClickBlocker", &panelObject.transform());
    RectTransform::Ensure(blocker).Stretch();
    // A clear image draws nothing but still catches touches, since its raycast target is left on.
    // The panel reaches it through m_blockClickGO to switch the block on and off.
    blocker.AddComponent<Engine::Image>().setColor(Color::Clear());

    panel.m_animator = &BuildAnimator(panelObject, content.transform(), contentGroup, backdrop);
    panel.m_burstPS = &confetti;
    panel.m_levelText = &levelText;
    // The blocks are moved into the panel, so the local list must not be used after this line.
    panel.m_otherContainerDisplayArray = std::move(stars);
    panel.m_currencyGainCounterDisplay = &gain;
    panel.m_itemUnlockManager = &gauge;
    panel.m_itemUnlockGaugeMoveAndFade = gaugeContainer;
    // The gauge keeps showing the progress it has just made while the player collects.
    panel.m_itemGaugeHideOnFinish = false;
    panel.m_btnContainerMove = &buttons;
    panel.m_blockClickGO = &blocker;
    panel.m_itemIconAtlas = style.atlas();
    ui.manager->m_panels.emplace_back(&panel);
}

} // namespace Kestro::Content
