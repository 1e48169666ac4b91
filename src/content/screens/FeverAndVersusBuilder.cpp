/*
 * Builds three pieces of the in-level display from pictures, labels and particles: a round fever
 * gauge at the left edge, a two-sided versus banner and a slim versus bar. Each public builder
 * makes a holder object, adds the component that is to drive it and stores pointers to the parts
 * in that component's fields. The fever and banner builders also set their results on the
 * GamePanel they are given, while the bar is only returned for the caller to place. In the arrays
 * side 0 is the player, on the left, and side 1 the opponent, on the right.
 */
#include "content/screens/FeverAndVersusBuilder.h"

#include "content/UiStyle.h"
#include "content/art/LayeredArt.h"
#include "content/screens/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/level/CircularFeverGauge.h"
#include "ui/level/GamePanel.h"
#include "ui/level/VsPlayerGauge.h"
#include "ui/level/VsPlayerInfo.h"

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::World;
using Scene::MainScene::UI::CircularFeverGauge;
using Scene::MainScene::UI::GamePanel;
using Scene::MainScene::UI::VsPlayerGauge;
using Scene::MainScene::UI::VsPlayerInfo;

// Layout in reference units (1080x1920). The gauge sits on the left edge, across from the power gauge.
constexpr float kFeverSide = 190;
// The centre lies 40 + 95 = 135 units in from the edge, which leaves the ring a margin of 40.
constexpr Vector2 kFeverCentre{40 + kFeverSide * 0.5f, -120}; // from the middle of the left edge
constexpr float kFeverIconBackSide = 120;
constexpr float kFeverIconSide = 84;
// The ring's right side stands at 40 + 190 = 230, so a shift of -260 takes it 30 units past the
// screen's edge. A wider ring or margin needs a larger shift.
constexpr float kFeverHiddenShift = -260;
// The title's box is 64 * 1.4 = 89.6 high, so its foot is near 105, just clear of the ring's top
// at 95.
constexpr float kFeverTitleY = 150;
constexpr float kFeverSecondY = -140;
constexpr float kFeverSweepShare = 0.25f;
// The banner below the key row, one half each side of the middle.
constexpr float kBannerY = -470; // from the top edge
constexpr Vector2 kHalfSize{470, 120};
// A half is 470 wide, so it covers 55 to 525 from the middle. That leaves a gap of 110 between the
// halves for the VS label and 15 units to the edge of a 1080-wide screen.
constexpr float kHalfShownX = 290;
constexpr float kHalfHiddenX = 1100; // past the edge of any portrait screen
constexpr float kScoreSide = 96;
constexpr float kStreakWidth = 70;
constexpr float kNameFontSize = 46;
constexpr float kRankFontSize = 34;
constexpr float kVsFontSize = 54;
// The versus gauge under the banner: the player's part of the bar is 0 to 100 units wide, drawn this
// many times wider.
constexpr float kVersusGaugeY = -390; // in the top band, under the key row, so it stays while driving
constexpr float kVersusGaugeStretch = 7;
constexpr float kVersusGaugeHeight = 16;
constexpr float kVersusGaugeFontSize = 40;
constexpr float kVersusGaugeScoreWidth = 110;
constexpr Color kPlayerScore{0.55f, 0.78f, 1.0f, 1};
constexpr Color kOpponentScore{1.0f, 0.62f, 0.58f, 1};

// Cold when empty, hot when full.
const Engine::Gradient kFeverColors({{UiStyle::kAccent, 0}, {UiStyle::kCoin, 0.6f}, {UiStyle::kWarning, 1}},
                                    {{1, 0}, {1, 1}});
constexpr Color kFeverTrack{0.08f, 0.17f, 0.33f, 0.7f};
constexpr Color kFeverFlame{1.0f, 0.55f, 0.15f, 1};
constexpr Color kFeverFlameCore{1.0f, 0.90f, 0.35f, 1};
constexpr Color kPlayerSide{0.10f, 0.36f, 0.78f, 0.88f};
constexpr Color kOpponentSide{0.78f, 0.20f, 0.18f, 0.88f};
constexpr Color kStreak{1, 1, 1, 0.35f};

// A tongue of fire: a round foot drawn up into a point, leaning by `lean` degrees.
Art::Shape Tongue(Vector2 foot, float radius, float height, float lean) {
    using namespace Art;
    // The triangle's lower corners lie on the circle: 0.97 and 0.25 of the radius give a distance
    // of about 1.0. The sides therefore leave the round foot without a step, and changing one
    // factor alone would break the join.
    const Shape upright =
        Union({Circle({0, 0}, radius),
               Polygon({{-radius * 0.97f, radius * 0.25f}, {0, height}, {radius * 0.97f, radius * 0.25f}})});
    // The rotation comes before the move to `foot`, so the tongue leans about the centre of its
    // own round end and the foot stays where the caller put it.
    const Shape leaning = Rotate(upright, lean);
    // A shape is a function of a point, so it is moved by shifting the point the other way. Both
    // captures are copies because the shape outlives this call.
    return [leaning, foot](Vector2 p) { return leaning(p - foot); };
}

// Three tongues, the middle one tallest.
Art::Shape Flame(float scale) {
    // Feet, radii and heights are all multiplied by `scale`, so a smaller flame is the same figure
    // shrunk about the origin. At scale 1 the middle tip reaches -0.3 + 1.15 = 0.85, and the two
    // side tongues mirror each other.
    return Art::Union({Tongue(Vector2(0, -0.3f) * scale, 0.44f * scale, 1.15f * scale, 0),
                       Tongue(Vector2(-0.36f, -0.42f) * scale, 0.28f * scale, 0.8f * scale, 28),
                       Tongue(Vector2(0.36f, -0.42f) * scale, 0.28f * scale, 0.8f * scale, -28)});
}

// The flames on an atlas of their own (the screens' shared one is full): white to tint, and in colour.
std::shared_ptr<Engine::SpriteAtlas> MakeFeverArt() {
    auto atlas = std::make_shared<Engine::SpriteAtlas>("ui_fever", 512, 256);
    const Color white = Color::White();
    Art::AddDrawing(*atlas, "icon_flame", 128, Art::Drawing{{{Flame(1), white, false}}, white, 0});
    // The core is the same flame at 0.55, listed after the full one; its tip reaches about 0.47
    // against 0.85, so an orange border is left around the yellow.
    Art::AddDrawing(*atlas, "fever_flame", 128,
                    Art::Drawing{{{Flame(1), kFeverFlame, true}, {Flame(0.55f), kFeverFlameCore, false}},
                                 UiStyle::kOutline,
                                 0.06f});
    return atlas;
}

Engine::Image& AddRing(World& world, Engine::Transform& parent, const UiStyle& style, const std::string& name,
                       Color color, float fill) {
    Engine::Image& ring = style.AddPicture(world, parent, name, "ring", {kFeverSide, kFeverSide}, color);
    ring.setType(Engine::Image::Type::Filled);
    ring.setFillMethod(Engine::Image::FillMethod::Radial360);
    ring.setFillOrigin(static_cast<int>(Engine::Image::Origin360::Top));
    ring.setFillClockwise(true);
    ring.setFillAmount(fill);
    return ring;
}

Engine::Text& AddFeverText(World& world, Engine::Transform& parent, const std::string& name,
                           const std::string& text, float size, float y, Color color) {
    // Left-aligned on the gauge's left edge: the gauge hugs the screen's edge, so a centred line (and
    // its growth as it fades) would run off the screen.
    Engine::Text& label =
        UiStyle::AddLabel(world, parent, name, text, size, Engine::TextAnchor::MiddleLeft, color);
    // The anchor is the gauge's centre and the pivot the label's left end, so x = -95 puts that
    // end on the ring's left side. With the pivot there, scaling the label widens it to the right
    // only.
    Engine::RectTransform& rect = label.rectTransform();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setPivot({0, 0.5f});
    rect.setSizeDelta({420, size * 1.4f});
    rect.setAnchoredPosition({-kFeverSide * 0.5f, y});
    return label;
}

// Adds the gauge's pictures back to front, from the glow to the burst, and then its two lines of
// text. The order of the calls is the stacking order, so a new layer has to be inserted at its
// proper depth. Everything is placed around the centre of `holder`.
void BuildFeverParts(World& world, Engine::Transform& holder, const UiStyle& style,
                     const Engine::SpriteAtlas& art, CircularFeverGauge& gauge) {
    // The glow starts at alpha 0, as do the icon flash, the flame and the burst below, so none of
    // them shows until its alpha is raised.
    gauge.m_feverfillImg =
        &style.AddPicture(world, holder, "FeverGlow", "circle", {kFeverSide * 1.15f, kFeverSide * 1.15f},
                          UiStyle::kWarning.WithAlpha(0));
    AddRing(world, holder, style, "FeverTrack", kFeverTrack, 1);
    Engine::Image& fill = AddRing(world, holder, style, "FeverFill", UiStyle::kAccent, 0);
    // One ring serves as both the mask and the coloured picture, so a change of fill amount and a
    // change of colour made through either field land on the same image.
    gauge.m_fillMaskImg = &fill;
    gauge.m_fillBackColorImg = &fill;
    gauge.m_fillFXImg = &AddRing(world, holder, style, "FeverSweep", Color::White(), kFeverSweepShare);
    Engine::Image& iconBack = style.AddPicture(world, holder, "FeverIconBack", "circle",
                                               {kFeverIconBackSide, kFeverIconBackSide}, kFeverTrack);
    gauge.m_iconBackImg = &iconBack;
    // This repeats the colour the disc was created with; the two should change together, or the
    // disc would differ from the colour the gauge holds for it.
    gauge.m_iconBackColor = kFeverTrack;
    // The flame is drawn on the fever atlas and not on the style's own, so the sprite is set from
    // `art` after the picture has been made.
    style.AddPicture(world, holder, "FeverIcon", "", {kFeverIconSide, kFeverIconSide}, UiStyle::kText)
        .setSprite(art.Get("icon_flame"));
    gauge.m_iconAddImg =
        &style.AddPicture(world, holder, "FeverIconFlash", "circle", {kFeverIconBackSide, kFeverIconBackSide},
                          Color::White().WithAlpha(0));
    Engine::Image& flame =
        style.AddPicture(world, holder, "FeverFlame", "", {kFeverIconBackSide, kFeverIconBackSide},
                         Color::White().WithAlpha(0));
    flame.setSprite(art.Get("fever_flame"));
    gauge.m_feverIconRawImg = &flame;
    Engine::Image& burst =
        style.AddPicture(world, holder, "FeverBurst", "ring", {kFeverIconBackSide, kFeverIconBackSide},
                         Color::White().WithAlpha(0));
    gauge.m_feverIconAddRawImg = &burst;
    gauge.m_feverIconAddRectTfm = &burst.rectTransform();
    gauge.m_feverIconAddColor = kFeverFlameCore;
    gauge.m_feverTMP = &AddFeverText(world, holder, "FeverTitle", "FEVER!", 64, kFeverTitleY, UiStyle::kCoin);
    gauge.m_feverAddTxt =
        &AddFeverText(world, holder, "FeverSecondText", "COINS x2", 44, kFeverSecondY, UiStyle::kText);
    gauge.m_feverAddTxtColor = UiStyle::kWarning;
}

Engine::Text& AddBannerText(World& world, Engine::Transform& parent, const std::string& name, float size,
                            Engine::TextAnchor anchor, Vector2 offsetMin, Vector2 offsetMax, Color color) {
    Engine::Text& text = UiStyle::AddLabel(world, parent, name, "", size, anchor, color);
    text.rectTransform().setOffsets(offsetMin, offsetMax);
    text.setBestFit(true, static_cast<int>(size * 0.4f), static_cast<int>(size));
    return text;
}

// Sets up a single puff of stars that waits for an explicit play: it neither loops nor starts by
// itself. At these speeds and lifetimes a star travels between 120 * 0.3 = 36 and 260 * 0.5 = 130
// units.
Engine::ParticleSystem& AddScoreBurst(World& world, Engine::Transform& parent, const UiStyle& style,
                                      const std::string& name) {
    GameObject& object = UiStyle::AddElement(world, parent, name, {0, 0});
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.main.duration = 0.5f;
    system.main.looping = false;
    system.main.playOnAwake = false;
    system.main.startLifetime = Engine::ParticleRange::Between(0.3f, 0.5f);
    system.main.startSpeed = Engine::ParticleRange::Between(120, 260);
    system.main.startSize = Engine::ParticleRange::Between(16, 28);
    system.main.startColor = UiStyle::kCoin;
    // The cap equals the count of the one burst below, with no steady emission beside it. A bigger
    // burst needs both numbers raised.
    system.main.maxParticles = 12;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, 12}};
    system.shape.shapeType = Engine::ParticleShapeType::Sphere;
    system.shape.radius = 20;
    object.AddComponent<Engine::ParticleGraphic>().setSprite(style.Sprite("icon_star"));
    return system;
}

// One half of the banner: name and rank on the outer side, the score in a disc by the middle.
void BuildHalf(World& world, Engine::Transform& parent, const UiStyle& style, VsPlayerInfo& banner,
               std::size_t side) {
    const bool player = side == 0;
    const std::string prefix = player ? "VsPlayer" : "VsOpponent";
    // The sign that mirrors the layout: -1 points left for the player and +1 right for the
    // opponent. Multiplying by `-outward` gives the direction towards the middle of the screen.
    const float outward = player ? -1.f : 1.f;
    Engine::Image& half =
        style.AddPicture(world, parent, prefix, "pill", kHalfSize, player ? kPlayerSide : kOpponentSide);
    Engine::RectTransform& rect = half.rectTransform();
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    // The half starts at its hidden place, so the banner is off screen when first built.
    rect.setAnchoredPosition({outward * kHalfHiddenX, kBannerY});
    // The mask cuts off whatever leaves the half's rectangle. The streak depends on it, as it
    // waits beside the half and would otherwise be seen there.
    half.gameObject().AddComponent<Engine::RectMask>();

    // Half the width less half the disc less a margin of 12 gives 235 - 48 - 12 = 175, to the
    // right for the player and to the left for the opponent.
    const float scoreX = -outward * (kHalfSize.x * 0.5f - kScoreSide * 0.5f - 12);
    Engine::Image& disc = style.AddPicture(world, half.transform(), prefix + "ScoreDisc", "circle",
                                           {kScoreSide, kScoreSide}, UiStyle::kPanelDark);
    disc.rectTransform().setAnchoredPosition({scoreX, 0});
    banner.m_scoreTextArray[side] =
        &AddBannerText(world, disc.transform(), prefix + "Score", kNameFontSize,
                       Engine::TextAnchor::MiddleCenter, {6, 0}, {-6, 0}, UiStyle::kText);
    banner.m_scoreBurstPSArray[side] = &AddScoreBurst(world, disc.transform(), style, prefix + "ScoreBurst");

    const Engine::TextAnchor nameAnchor =
        player ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleRight;
    // The disc and its margin take 12 + 96 = 108 units on the inner side, so an inset of 126 keeps
    // the words 18 units away from it. The outer inset only has to clear the pill's rounded end.
    const float inner = kScoreSide + 30, outer = 36;
    const Vector2 left = player ? Vector2(outer, 0) : Vector2(inner, 0);
    const Vector2 right = player ? Vector2(-inner, 0) : Vector2(-outer, 0);
    // In a half 120 high the name gets the strip from 48 to 114 above the foot, and the rank below
    // it the strip from 8 to 50.
    banner.m_playerNameTextArray[side] =
        &AddBannerText(world, half.transform(), prefix + "Name", kNameFontSize, nameAnchor,
                       left + Vector2(0, 48), right + Vector2(0, -6), UiStyle::kText);
    banner.m_playerRankTextArray[side] =
        &AddBannerText(world, half.transform(), prefix + "Rank", kRankFontSize, nameAnchor,
                       left + Vector2(0, 8), right + Vector2(0, -70), UiStyle::kCoin);

    Engine::Image& streak = style.AddPicture(world, half.transform(), prefix + "Streak", "white",
                                             {kStreakWidth, kHalfSize.y}, kStreak);
    // The streak's centre starts 235 + 70 = 305 units from the half's centre, on the inner side.
    // Its nearer edge is then at 270, outside the half, and the opposite end of its path mirrors
    // this.
    const float start = -outward * (kHalfSize.x * 0.5f + kStreakWidth);
    streak.rectTransform().setAnchoredPosition({start, 0});
    banner.m_gradientFXRctTfmArray[side] = &streak.rectTransform();
    banner.m_gradientFXPosArray[side] = {start, -start};
    banner.m_playerInfoRectTfmArray[side] = &rect;
    // Both position pairs are stored as start then end: here hidden then shown, -1100 and -290 for
    // the player, and above the streak's two ends.
    banner.m_playerInfoPosArray[side] = {outward * kHalfHiddenX, outward * kHalfShownX};
}

} // namespace

// Builds the bar as a holder with the stretched strip inside it and the scores beside the strip.
// The strip is a child of its own so that its scale does not distort the digits.
VsPlayerGauge& BuildVersusGauge(World& world, Engine::Transform& parent, const UiStyle& style) {
    GameObject& holder = UiStyle::AddElement(
        world, parent, "VersusGauge", {VsPlayerGauge::kFullWidth * kVersusGaugeStretch, kVersusGaugeHeight});
    Engine::RectTransform& holderRect = *Engine::RectTransform::Of(holder);
    holderRect.setAnchors({0.5f, 1}, {0.5f, 1});
    holderRect.setAnchoredPosition({0, kVersusGaugeY});
    GameObject& bar = UiStyle::AddElement(world, holder.transform(), "VersusGaugeBar",
                                          {VsPlayerGauge::kFullWidth, kVersusGaugeHeight});
    // Widths inside the bar stay in the gauge's own units, and this scale alone turns them into
    // screen size, so 100 units are drawn 700 wide.
    bar.transform().setLocalScale({kVersusGaugeStretch, 1, 1});
    style.AddPicture(world, bar.transform(), "VersusGaugeOpponent", "white",
                     {VsPlayerGauge::kFullWidth, kVersusGaugeHeight}, kOpponentSide);
    // The player's strip is added after the full-width opponent strip and covers part of it. What
    // remains uncovered is the opponent's share, so only one width has to change.
    Engine::Image& mine = style.AddPicture(world, bar.transform(), "VersusGaugePlayer", "white",
                                           {VsPlayerGauge::kEvenWidth, kVersusGaugeHeight}, kPlayerSide);
    Engine::RectTransform& mineRect = mine.rectTransform();
    // Anchor and pivot both sit at the bar's left end, so a new width moves only the right edge,
    // the border between the two colours.
    mineRect.setAnchors({0, 0.5f}, {0, 0.5f});
    mineRect.setPivot({0, 0.5f});
    mineRect.setAnchoredPosition({0, 0});
    auto& gauge = holder.AddComponent<VsPlayerGauge>();
    gauge.m_playerGaugeRctTfm = &mineRect;
    // The two scores at the bar's ends, so the duel reads from the slim line while the car drives.
    for (std::size_t side = 0; side < 2; ++side) {
        const float outward = side == 0 ? -1.f : 1.f;
        Engine::Text& score = UiStyle::AddLabel(world, holder.transform(),
                                                side == 0 ? "VsGaugePlayerScore" : "VsGaugeOpponentScore",
                                                "0", kVersusGaugeFontSize, Engine::TextAnchor::MiddleCenter,
                                                side == 0 ? kPlayerScore : kOpponentScore);
        Engine::RectTransform& scoreRect = score.rectTransform();
        scoreRect.setSizeDelta({kVersusGaugeScoreWidth, kVersusGaugeFontSize * 1.3f});
        // With a bar 700 wide the centres fall at (700 + 110) / 2 = 405 on each side, so each
        // score box begins exactly where the bar ends.
        scoreRect.setAnchoredPosition(
            {outward * (VsPlayerGauge::kFullWidth * kVersusGaugeStretch + kVersusGaugeScoreWidth) * 0.5f, 0});
        gauge.m_scoreTextArray[side] = &score;
    }
    return gauge;
}

UI::MoveAndFadeRect& BuildFeverGauge(World& world, Engine::Transform& panel, const UiStyle& style,
                                     GamePanel& gamePanel) {
    UI::MoveAndFadeRect& container =
        ScreenParts::AddMoveAndFadeLayer(world, panel, "FeverGaugeContainer", {kFeverHiddenShift, 0});
    GameObject& holder =
        UiStyle::AddElement(world, container.transform(), "FeverGauge", {kFeverSide, kFeverSide});
    Engine::RectTransform& rect = *Engine::RectTransform::Of(holder);
    rect.setAnchors({0, 0.5f}, {0, 0.5f});
    rect.setAnchoredPosition(kFeverCentre);
    auto& gauge = holder.AddComponent<CircularFeverGauge>();
    // The temporary pointer keeps the atlas alive until this statement ends, which covers the
    // whole of BuildFeverParts.
    BuildFeverParts(world, holder.transform(), style, *MakeFeverArt(), gauge);
    gauge.m_fillColorGradient = kFeverColors;
    gauge.m_colorizeIcon = true;
    gamePanel.m_feverGaugeMoveAndFade = &container;
    gamePanel.m_circularFeverGauge = &gauge;
    return container;
}

UI::MoveAndFadeRect& BuildVersusBanner(World& world, Engine::Transform& panel, const UiStyle& style,
                                       GamePanel& gamePanel) {
    // The container gets no hidden shift, because each half has its own hidden and shown
    // positions.
    UI::MoveAndFadeRect& container =
        ScreenParts::AddMoveAndFadeLayer(world, panel, "VersusContainer", {0, 0});
    GameObject& object = ScreenParts::AddLayer(world, container.transform(), "VersusBanner");
    auto& banner = object.AddComponent<VsPlayerInfo>();
    BuildHalf(world, object.transform(), style, banner, 0);
    BuildHalf(world, object.transform(), style, banner, 1);
    // The label belongs to the banner and not to a half, so it stays in the middle while the
    // halves move.
    Engine::Text& vs = UiStyle::AddLabel(world, object.transform(), "VsLabel", "VS", kVsFontSize,
                                         Engine::TextAnchor::MiddleCenter, UiStyle::kCoin);
    Engine::RectTransform& vsRect = vs.rectTransform();
    vsRect.setAnchors({0.5f, 1}, {0.5f, 1});
    vsRect.setSizeDelta({100, 80});
    vsRect.setAnchoredPosition({0, kBannerY});
    gamePanel.m_vsPlayerInfo = &banner;
    return container;
}

} // namespace Kestro::Content
