/*
 * Builds the panel shown during a level: the top band, the key row, the power and fever gauges,
 * the versus banner, the hints and the first lessons. BuildGamePanel first draws the sprites it
 * needs into the shared atlas, then calls one helper for each part and stores the results in the
 * GamePanel's fields. Later steps read fields that earlier ones filled, so the order of its calls
 * matters. The finished panel is added to the UI manager's list, where ConnectGamePanelSlideArea
 * later finds it to hand over the input area.
 */
#include "content/screens/GamePanelBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/FeverAndVersusBuilder.h"
#include "content/screens/HudHintText.h"
#include "content/screens/ScreenParts.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/slingshot/PowerJaugeContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/KeyPop.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/level/GamePanel.h"
#include "ui/level/LevelGaugeProgression.h"
#include "ui/level/LevelHudFeed.h"
#include "ui/level/SlimHud.h"
#include "ui/level/TutorialHints.h"
#include "ui/level/VsPlayerGauge.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Content {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::World;
using Scene::MainScene::UI::GamePanel;
using Scene::MainScene::UI::LevelGaugeProgression;

// Layout in reference units (1080x1920), from the top edge unless said otherwise.
constexpr float kMargin = 40;
constexpr Vector2 kHomeButtonSize{140, 140};
// Used as the distance the band moves up to hide. The lowest thing in it is the pair of versus
// scores, centred at -390 and 52 high, which ends at -416, so 420 just clears it.
constexpr float kTopBandHeight = 420;
constexpr float kLevelTextY = -95;
constexpr float kLevelFontSize = 76;
constexpr float kGaugeY = -215;
// The bar is as long as the car marker's travel, so the marker's path runs from one end of the bar
// to the other.
constexpr Vector2 kGaugeSize{GamePanel::kCarIndicatorTravel, 40};
constexpr float kGaugeEndSide = 84;
constexpr float kGaugeEndFontSize = 44;
constexpr Vector2 kCarMarkerSize{96, 64};
// Half the bar (20) plus half the marker (32), so the marker stands on the bar's upper edge.
constexpr float kCarMarkerLift = 52;
constexpr Vector2 kCoinPillSize{290, 110};
constexpr float kCoinIconSide = 84;
constexpr float kKeyRowY = -330;
constexpr float kSlimKeyRowY = -296; // while driving: small, just under the progress bar
constexpr float kKeySide = 96;
constexpr float kKeyGap = 118;
// The 20 extra units are 10 below and 10 above the fill at its full height; the fill's own offset
// of 10 in BuildPowerGauge relies on this.
constexpr Vector2 kPowerTrackSize{64, PowerJaugeContainer::kFullHeight + 20};
constexpr float kPowerFillWidth = 44;
constexpr float kPowerY = -120; // from the middle of the right edge
// The gauge's box reaches 40 + 140 = 180 units in from the right edge, so this shift puts all of
// it outside.
constexpr float kPowerHiddenShift = 260;
constexpr float kHintY = 560;       // from the bottom edge, above the car on the slingshot
constexpr float kHintFontSize = 54; // the longest hint stays clear of the power gauge
constexpr float kHintArrowSide = 110;
// The bar's colours: the done part in the icy accent, the rest dark.
const Engine::Color kGaugeFill = UiStyle::kAccent;
const Engine::Color kCarRed{0.90f, 0.18f, 0.16f, 1};
const Engine::Color kKeyGold{1.0f, 0.80f, 0.18f, 1};
const Engine::Color kKeyEmpty{0.55f, 0.65f, 0.80f, 0.45f};
// The idle hint: on for the first pull after a short wait, and after this long without a touch.
constexpr float kFirstHintDelay = 1.5f;
constexpr float kIdleHintDelay = 4.f;
// The lessons of a first session: a finger on the car pulling down, then one sliding sideways.
constexpr Vector2 kFingerSize{96, 140};
constexpr Vector2 kFingerOnScreen{150, 210};
constexpr float kPullFingerY = 470;
constexpr float kSlideFingerY = 600;
constexpr float kLessonTextY = 900;
const Engine::Color kFingerRim{0.08f, 0.12f, 0.24f, 1};

// Signed distance (negative inside) to a rounded box of half size `half` around `centre`.
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    // `half` includes the rounding, so the corner radius must not exceed the smaller half size.
    // For the car's body, a point 52 units right of its centre gives q = (52 - 42 + 9, 0 - 13 + 9)
    // = (19, -4), hence 19 + 0 - 9 = 10 units outside. At the centre itself the result is -13, the
    // depth to the nearest side.
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// A small car seen from the side, driving to the right: body, cabin and two wheels.
float CarDistance(Vector2 p) {
    // Coordinates run from the sprite's centre with y upwards. The shapes span -40 to 44 across
    // and -29 to 25 in height, inside the 96 by 64 picture; anything beyond 48 or 32 would be cut
    // off.
    const float body = RoundedBox(p, {2, -4}, {42, 13}, 9);
    const float cabin = RoundedBox(p, {-6, 13}, {21, 12}, 9);
    const float rear = glm::length(p - Vector2(-24, -18)) - 11;
    const float front = glm::length(p - Vector2(26, -18)) - 11;
    // The smallest distance joins the shapes into one outline, since a point is inside the car as
    // soon as it is inside one of them.
    return std::min({body, cabin, rear, front});
}

// A hand seen from its back, one finger pointing up: the fingertip is the pixel the hint presses.
float FingerDistance(Vector2 p) {
    // The hand spans -35 to 32 across and -54 to 56 in height. With its 5-pixel rim it still fits
    // the 96 by 140 picture, and larger shapes or a wider rim must keep to that.
    const float finger = RoundedBox(p, {0, 22}, {11, 34}, 11);
    const float palm = RoundedBox(p, {6, -30}, {26, 24}, 16);
    const float thumb = RoundedBox(p, {-26, -14}, {9, 16}, 9);
    return std::min({finger, palm, thumb});
}

// Turns a distance function into an atlas sprite by measuring it at the centre of each pixel. The
// size is cut to whole pixels. The drawing lambda holds copies of the function pointer and the rim
// width, so it does not depend on this call's locals.
void AddSdfSprite(Engine::SpriteAtlas& atlas, const char* name, Vector2 size, float (*distance)(Vector2),
                  float outline) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    atlas.Add(name, w, h,
              [distance, outline](Engine::Texture& texture, int x0, int y0, int width, int height) {
                  const Vector2 centre(width * 0.5f, height * 0.5f);
                  for (int y = 0; y < height; ++y)
                      for (int x = 0; x < width; ++x) {
                          const float d = distance(Vector2(x + 0.5f, y + 0.5f) - centre);
                          // White inside, a dark rim of `outline` pixels around it so it reads on white ice.
                          const float inside = std::clamp(0.5f - d, 0.f, 1.f);
                          // Both ramps are one pixel wide, which smooths the edges. With a rim of
                          // 5, a distance of 0 gives a half-white opaque pixel, 3 a fully dark
                          // one, 5 a dark one at half alpha, and from 5.5 on nothing is drawn.
                          const float rim = std::clamp(0.5f - (d - outline), 0.f, 1.f);
                          const Engine::Color colour =
                              Engine::Color::Lerp(kFingerRim, Engine::Color::White(), inside);
                          texture.SetPixel(x0 + x, y0 + y, colour.WithAlpha(rim));
                      }
              });
}

void AddHudSprites(Engine::SpriteAtlas& atlas) {
    // The atlas is shared, so a second build would add the same names again. Both sprites are
    // added in the same call, so finding one is enough to know that the other is there.
    if (atlas.Get("hud_car")) return;
    AddSdfSprite(atlas, "hud_finger", kFingerSize, FingerDistance, 5);
    const int w = static_cast<int>(kCarMarkerSize.x), h = static_cast<int>(kCarMarkerSize.y);
    // The car is plain white with only its alpha shaped, so the picture's colour tints it. The
    // finger has its dark rim drawn in and is therefore shown untinted.
    atlas.Add("hud_car", w, h, [](Engine::Texture& texture, int x0, int y0, int width, int height) {
        const Vector2 centre(width * 0.5f, height * 0.5f);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float d = CarDistance(Vector2(x + 0.5f, y + 0.5f) - centre);
                texture.SetPixel(x0 + x, y0 + y,
                                 Engine::Color::White().WithAlpha(std::clamp(0.5f - d, 0.f, 1.f)));
            }
    });
}

// Pins a rectangle to a single point of its parent, so its size does not follow the parent's. The
// position is then measured from that point, with negative y going down; callers also pass side
// and bottom anchors. It leaves the pivot alone.
Engine::RectTransform& PlaceFromTop(Engine::RectTransform& rect, Vector2 anchor, Vector2 position) {
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(position);
    return rect;
}

UI::PushButton& BuildHomeButton(World& world, Engine::Transform& band, const UiStyle& style) {
    UI::PushButton& home =
        style.AddButton(world, band, "HomeButton", "", "icon_home", kHomeButtonSize, UiStyle::kAccent);
    // The position is that of the button's centre, so half its size is added to the margin: 40 +
    // 70 = 110 from the left and from the top.
    PlaceFromTop(home.rectangle(), {0, 1},
                 {kMargin + kHomeButtonSize.x * 0.5f, -kMargin - kHomeButtonSize.y * 0.5f});
    return home;
}

// Builds the level bar with a numbered disc at each end and the car marker, and sets both the
// gauge and the marker on the panel. The marker is a child of the track, so its x is measured from
// the bar's middle.
LevelGaugeProgression& BuildProgressBar(World& world, Engine::Transform& band, const UiStyle& style,
                                        GamePanel& panel) {
    Engine::Image& track =
        style.AddPicture(world, band, "LevelGauge", "pill", kGaugeSize, UiStyle::kPanelDark);
    PlaceFromTop(track.rectTransform(), {0.5f, 1}, {0, kGaugeY});
    Engine::Image& fill =
        style.AddPicture(world, track.transform(), "LevelGaugeFill", "pill", kGaugeSize, kGaugeFill);
    // The fill has the track's full size and is revealed from one side by the fill amount. Its
    // rounded shape is therefore not squeezed when little of it shows, as it would be by a narrow
    // width.
    fill.setType(Engine::Image::Type::Filled);
    fill.setFillMethod(Engine::Image::FillMethod::Horizontal);
    fill.setFillAmount(0);
    auto& gauge = track.gameObject().AddComponent<LevelGaugeProgression>();
    gauge.m_gaugeImg = &fill;
    for (int end = 0; end < 2; ++end) {
        // The disc's centre lies 48 + 42 + 4 = 94 units beyond the bar's end. Its near side is
        // then 52 away, which leaves room for the half marker (48) that overhangs the end, plus a
        // gap of 4.
        const float x = (end == 0 ? -1.f : 1.f) *
                        (kGaugeSize.x * 0.5f + kCarMarkerSize.x * 0.5f + kGaugeEndSide * 0.5f + 4);
        Engine::Image& disc =
            style.AddPicture(world, track.transform(), end == 0 ? "LevelStart" : "LevelNext", "circle",
                             {kGaugeEndSide, kGaugeEndSide}, end == 0 ? kGaugeFill : UiStyle::kPanelDark);
        disc.rectTransform().setAnchoredPosition({x, 0});
        gauge.m_levelTextArray[static_cast<std::size_t>(end)] = &UiStyle::AddLabel(
            world, disc.transform(), "Number", "", kGaugeEndFontSize, Engine::TextAnchor::MiddleCenter);
    }
    Engine::Image& car =
        style.AddPicture(world, track.transform(), "CarIndicator", "hud_car", kCarMarkerSize, kCarRed);
    // The marker starts at the left end, in step with the fill amount of 0.
    car.rectTransform().setAnchoredPosition({-kGaugeSize.x * 0.5f, kCarMarkerLift});
    panel.m_levelGaugeProgression = &gauge;
    panel.m_carIndicator = &car;
    return gauge;
}

UI::CurrencyCounter& BuildCoinCounter(World& world, Engine::Transform& band, const UiStyle& style) {
    Engine::Image& pill =
        style.AddPicture(world, band, "LevelCoins", "pill", kCoinPillSize, UiStyle::kPanelDark);
    // Mirrors the home button's margins on the right: the pill's centre is 40 + 145 = 185 units in
    // and 40 + 55 = 95 down.
    PlaceFromTop(pill.rectTransform(), {1, 1},
                 {-kMargin - kCoinPillSize.x * 0.5f, -kMargin - kCoinPillSize.y * 0.5f});
    Engine::Image& coin = style.AddPicture(world, pill.transform(), "CoinIcon", "circle",
                                           {kCoinIconSide, kCoinIconSide}, UiStyle::kCoin);
    PlaceFromTop(coin.rectTransform(), {0, 0.5f}, {kCoinIconSide * 0.5f + 12, 0});
    style.AddPicture(world, coin.transform(), "CoinRim", "ring",
                     {kCoinIconSide * 0.72f, kCoinIconSide * 0.72f}, UiStyle::kCoinRim);
    Engine::Text& amount =
        UiStyle::AddLabel(world, pill.transform(), "Amount", "0", 60, Engine::TextAnchor::MiddleRight);
    // The coin covers 12 to 96 from the pill's left side, so the number's box starting at 108
    // keeps the same gap of 12. Being right-aligned, the number grows towards the coin.
    amount.rectTransform().setOffsets({kCoinIconSide + 24, 0}, {-30, 0});
    auto& counter = pill.gameObject().AddComponent<UI::CurrencyCounter>();
    counter.m_counterTextArray = {&amount};
    counter.m_iconRect = &coin.rectTransform();
    return counter;
}

// Builds one slot for each key the panel can hold, with a dim key as the empty slot and a golden
// one over it. The backing and the positions both follow from kMaxHeldKeys, so a change of that
// number keeps the row centred.
UI::MoveAndFadeRect& BuildKeyRow(World& world, Engine::Transform& parent, const UiStyle& style,
                                 GamePanel& panel) {
    UI::MoveAndFadeRect& row = ScreenParts::AddMoveAndFadeLayer(world, parent, "KeyRow", {0, 0});
    // A dark backing, so the slots read as part of the HUD over the bright track.
    const Vector2 backing{kKeyGap * GamePanel::kMaxHeldKeys + 30, kKeySide + 24};
    Engine::Image& back = style.AddPicture(world, row.transform(), "KeyRowBacking", "pill", backing,
                                           UiStyle::kPanelDark.WithAlpha(0.55f));
    PlaceFromTop(back.rectTransform(), {0.5f, 1}, {0, kKeyRowY});
    for (int i = 0; i < GamePanel::kMaxHeldKeys; ++i) {
        // Centres the row for odd and even counts alike: three slots would stand at -118, 0 and
        // 118, two at -59 and 59.
        const float x = (static_cast<float>(i) - (GamePanel::kMaxHeldKeys - 1) * 0.5f) * kKeyGap;
        Engine::Image& slot = style.AddPicture(world, row.transform(), "KeySlot" + std::to_string(i),
                                               "icon_key", {kKeySide, kKeySide}, kKeyEmpty);
        PlaceFromTop(slot.rectTransform(), {0.5f, 1}, {x, kKeyRowY});
        Engine::Image& key =
            style.AddPicture(world, slot.transform(), "Key", "icon_key", {kKeySide, kKeySide}, kKeyGold);
        auto& hudKey = slot.gameObject().AddComponent<UI::KeyPop>();
        hudKey.m_keyImg = &key.rectTransform();
        // A small overshoot as the key lands in its slot.
        hudKey.m_keyCurve =
            Engine::AnimationCurve({{0, 0, 0, 4}, {0.35f, 1.15f, 0, 0}, {0.6f, 0.95f, 0, 0}, {1, 1, 0, 0}});
        // The reset comes after the key's rectangle and curve are set, so the component already
        // has both when it takes its starting state.
        hudKey.ResetAll();
        // Slots are appended from left to right, so the index in this list is the slot's place in
        // the row.
        panel.m_hudKeys.emplace_back(&hudKey);
    }
    panel.m_keyContainerMoveAndFade = &row;
    return row;
}

// Builds the gauge at the right edge: a track with a fill growing upwards and the percentage above
// it. The box is 100 units taller than the track, which is moved down by 40, so 10 units stay free
// below it and 90 above for the 70-unit label.
UI::MoveAndFadeRect& BuildPowerGauge(World& world, Engine::Transform& parent, const UiStyle& style) {
    UI::MoveAndFadeRect& container =
        ScreenParts::AddMoveAndFadeLayer(world, parent, "PowerGaugeContainer", {kPowerHiddenShift, 0});
    GameObject& holder =
        UiStyle::AddElement(world, container.transform(), "PowerGauge", {140, kPowerTrackSize.y + 100});
    PlaceFromTop(*Engine::RectTransform::Of(holder), {1, 0.5f}, {-kMargin - 70, kPowerY});
    auto& gauge = holder.AddComponent<PowerJaugeContainer>();
    gauge.m_group = &holder.AddComponent<Engine::CanvasGroup>();
    Engine::Image& track = style.AddPicture(world, holder.transform(), "PowerTrack", "pill", kPowerTrackSize,
                                            UiStyle::kPanelDark);
    track.rectTransform().setAnchoredPosition({0, -40});
    Engine::Image& fill = style.AddPicture(world, track.transform(), "PowerFill", "panel_small",
                                           {kPowerFillWidth, 0}, UiStyle::kWarning);
    Engine::RectTransform& fillRect = fill.rectTransform();
    // Anchor and pivot are at the bottom, so setting the height alone raises the top edge while
    // the foot stays 10 units above the track's end. The fill starts with a height of 0.
    fillRect.setAnchors({0.5f, 0}, {0.5f, 0});
    fillRect.setPivot({0.5f, 0});
    fillRect.setAnchoredPosition({0, 10});
    Engine::Text& percent = UiStyle::AddLabel(world, holder.transform(), "PowerPercent", "0%", 46,
                                              Engine::TextAnchor::MiddleCenter);
    Engine::RectTransform& percentRect = percent.rectTransform();
    percentRect.setAnchors({0, 1}, {1, 1});
    percentRect.setSizeDelta({0, 70});
    percentRect.setAnchoredPosition({0, -35});
    gauge.m_percentText = &percent;
    gauge.m_gaugeImage = &fill;
    return container;
}

// Builds the hint that is later used as the idle hint: an arrow near the foot of the screen with a
// line of text over it. The text object and the arrow are both given to HudHintText, which sits on
// the same layer.
UI::MoveAndFadeRect& BuildHint(World& world, Engine::Transform& parent, const UiStyle& style) {
    UI::MoveAndFadeRect& hint = ScreenParts::AddMoveAndFadeLayer(world, parent, "TutorialHint", {0, 0});
    Engine::Image& arrow = style.AddPicture(world, hint.transform(), "HintArrow", "icon_arrow",
                                            {kHintArrowSide, kHintArrowSide}, UiStyle::kText);
    PlaceFromTop(arrow.rectTransform(), {0.5f, 0}, {0, kHintY + 40});
    arrow.transform().setLocalEulerAngles({0, 0, -90}); // pointing down, the way to pull
    Engine::Text& text = UiStyle::AddLabel(world, hint.transform(), "HintText", "", kHintFontSize,
                                           Engine::TextAnchor::MiddleCenter);
    Engine::RectTransform& rect = text.rectTransform();
    // The anchors span the parent's whole width, so a width of 0 in the size means no more and no
    // less than that width; only the height of 100 is a real size.
    rect.setAnchors({0, 0}, {1, 0});
    rect.setSizeDelta({0, 100});
    rect.setAnchoredPosition({0, kHintY + 140});
    auto& words = hint.gameObject().AddComponent<HudHintText>();
    words.m_text = &text;
    words.m_launchArrow = &arrow.gameObject();
    return hint;
}

// Builds one lesson, a hand and a line of words on a layer of its own, and returns that layer. The
// hand's rectangle goes out through `finger`, so the caller gets both from one call.
UI::MoveAndFadeRect& BuildLesson(World& world, Engine::Transform& parent, const UiStyle& style,
                                 const char* name, const char* words, float fingerY,
                                 Engine::Ref<Engine::RectTransform>& finger) {
    UI::MoveAndFadeRect& lesson = ScreenParts::AddMoveAndFadeLayer(world, parent, name, {0, 0});
    Engine::Image& hand = style.AddPicture(world, lesson.transform(), std::string(name) + "Finger",
                                           "hud_finger", kFingerOnScreen, Engine::Color::White());
    // The fingertip, at the top of the picture, stands on the point it presses.
    hand.rectTransform().setPivot({0.5f, 1});
    // With the pivot at the top, `fingerY` is the height of the picture's upper edge. The hand
    // hangs below it: the pull lesson's covers 260 to 470 above the screen's foot.
    PlaceFromTop(hand.rectTransform(), {0.5f, 0}, {0, fingerY});
    finger = &hand.rectTransform();
    Engine::Text& text = UiStyle::AddLabel(world, lesson.transform(), std::string(name) + "Text", words,
                                           kHintFontSize, Engine::TextAnchor::MiddleCenter);
    Engine::RectTransform& rect = text.rectTransform();
    rect.setAnchors({0, 0}, {1, 0});
    rect.setSizeDelta({0, 100});
    rect.setAnchoredPosition({0, kLessonTextY});
    // A lesson starts hidden, so building the panel does not show it.
    lesson.SetVisible(false, true);
    return lesson;
}

// Must run after `m_tutorialFade` has been set, because the idle hint is read from the panel here.
// The two lessons are children of the panel itself, not of one of its moving containers.
void BuildTutorial(World& world, GamePanel& panel, const UiStyle& style) {
    auto& tutorial = panel.gameObject().AddComponent<Scene::MainScene::UI::TutorialHints>();
    tutorial.m_idleHint = panel.m_tutorialFade;
    tutorial.m_pullHint = &BuildLesson(world, panel.transform(), style, "PullLesson", "PULL DOWN TO LAUNCH",
                                       kPullFingerY, tutorial.m_pullFinger);
    tutorial.m_slideHint = &BuildLesson(world, panel.transform(), style, "SlideLesson", "SLIDE TO STEER",
                                        kSlideFingerY, tutorial.m_slideFinger);
}

} // namespace

// Each call adds another panel to the manager's list, since nothing here looks for an existing
// one. `ui` must hold a style, a panel layer and a manager, as all three are used without a check.
GamePanel& BuildGamePanel(World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    // The sprites come first because the progress bar and the lessons ask for them by name.
    AddHudSprites(*style.atlas());
    GameObject& object = ScreenParts::AddLayer(world, *ui.panelLayer, "GamePanel");
    auto& panel = object.AddComponent<GamePanel>();

    // Everything placed in this layer moves with it, the versus bar included, so that bar hides
    // together with the level text and the coins.
    UI::MoveAndFadeRect& top =
        ScreenParts::AddMoveAndFadeLayer(world, object.transform(), "HudTop", {0, kTopBandHeight});
    panel.m_homeBtn = &BuildHomeButton(world, top.transform(), style);
    Engine::Text& level = UiStyle::AddLabel(world, top.transform(), "LevelText", "LEVEL 1", kLevelFontSize,
                                            Engine::TextAnchor::MiddleCenter);
    Engine::RectTransform& levelRect = level.rectTransform();
    levelRect.setAnchors({0.5f, 1}, {0.5f, 1});
    levelRect.setSizeDelta({520, 110});
    levelRect.setAnchoredPosition({0, kLevelTextY});
    panel.m_levelText = &level;
    BuildProgressBar(world, top.transform(), style, panel);
    panel.m_currencyCounter = &BuildCoinCounter(world, top.transform(), style);
    panel.m_vsPlayerGaugeInfo = &BuildVersusGauge(world, top.transform(), style);

    UI::MoveAndFadeRect& keys = BuildKeyRow(world, object.transform(), style, panel);
    UI::MoveAndFadeRect& power = BuildPowerGauge(world, object.transform(), style);
    UI::MoveAndFadeRect& versus = BuildVersusBanner(world, object.transform(), style, panel);
    BuildFeverGauge(world, object.transform(), style, panel);
    auto& feed = object.AddComponent<Scene::MainScene::UI::LevelHudFeed>();
    // These three are copied from the panel's fields, so the fever gauge, the banner and the
    // versus bar must have been built by now, or the feed would receive nulls.
    feed.m_feverGauge = panel.m_circularFeverGauge;
    feed.m_banner = panel.m_vsPlayerInfo;
    feed.m_versusGauge = panel.m_vsPlayerGaugeInfo;
    panel.m_tutorialFade = &BuildHint(world, object.transform(), style);
    panel.m_showTutorialOnShowPanel = true;
    panel.m_showTutorialDelay = kFirstHintDelay;
    panel.m_timeWithoutInputToTutorial = kIdleHintDelay;
    BuildTutorial(world, panel, style);
    auto& slim = object.AddComponent<Scene::MainScene::UI::SlimHud>();
    slim.m_versus = &versus;
    slim.m_keyRow = Engine::RectTransform::Of(keys.gameObject());
    // The slim row is scaled, and the shift below assumes that this happens about the top middle.
    // With another pivot the keys would not land at the intended height.
    slim.m_keyRow->setPivot({0.5f, 1});
    // Scaling also shrinks the keys' distance from the top, and the shift makes up the difference.
    // At a scale of 0.6, for example, -330 becomes -198, and a shift of -296 + 198 = -98 brings
    // the keys to -296.
    slim.m_slimKeyShift = {0, kSlimKeyRowY - kKeyRowY * Scene::MainScene::UI::SlimHud::kKeyScale};
    // The containers that move together with the panel. The fever gauge is left out because the
    // panel holds its container in a separate field, and the hints are left out as well.
    panel.m_containerMoveArray = {&top, &keys, &power, &versus};
    // Added after the other parts, so the blocker lies on top of them.
    panel.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);

    // Registration comes last, when the panel's fields are filled.
    ui.manager->m_panels.emplace_back(&panel);
    return panel;
}

// Call this after BuildGamePanel, because it reaches only panels already in the list; with none
// there it does nothing. Entries of another type, or null ones, fail the cast and are skipped.
// Only the area's address is stored, so the area has to outlive its use by the panel.
void ConnectGamePanelSlideArea(const UiRoot& ui, InputControllers::SlideArea& area) {
    // The panel is created at its first opening, so it subscribes to the area then.
    for (const Engine::Ref<UI::AUIPanel>& entry : ui.manager->m_panels)
        if (auto* panel = dynamic_cast<GamePanel*>(entry.get())) panel->m_slideArea = &area;
}

} // namespace Kestro::Content
