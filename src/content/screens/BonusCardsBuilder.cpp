/*
 * Builds the pick-a-card screen as a tree of UI objects and hands the parts to BonusCard and
 * BonusCardsPanel by filling their fields. BuildBonusCardsPanel drives it: backdrop, banner, card
 * row, zoom layer, continue button and click blocker. Later siblings draw over earlier ones, so
 * the order of the calls is also the layering. The Add helpers create and place single elements,
 * while the Build functions group them and store the pointers. The card faces, the zoom modal and
 * some buttons start hidden and the bursts start stopped, to be switched on later through those
 * pointers.
 */
#include "content/screens/BonusCardsBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/art/BonusCardArt.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/BonusCard.h"
#include "ui/meta/BonusCardsPanel.h"

#include <string>

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Scene::MainScene::UI::BonusCard;
using Scene::MainScene::UI::BonusCardsPanel;
using RewardType = BonusCard::ECardRewardType;

// Layout in reference units (1080x1920), from the screen's centre unless said otherwise.
constexpr Vector2 kCardSize{300, 430};
// Measured from centre to centre: cards 300 wide leave 40 between neighbours.
constexpr float kCardSpacing = 340;
constexpr float kCardRowY = 60;
constexpr float kCardInset = 36;
constexpr float kEmblemSide = 190;
constexpr float kCornerStarSide = 40;
// Multiplied by the signs of each corner. A star 40 wide placed here reaches 122 and 168 + 20 =
// 188, just inside the inset panel, whose half size is 132 by 197.
constexpr Vector2 kCornerStarPlace{102, 168};
constexpr float kFaceIconY = 40;
// The amount band is 110 high, so it runs from -85 to -195. The item glow, 230 high around 40,
// ends at -75 and stays clear of it.
constexpr float kFaceAmountY = -140;
constexpr float kFaceAmountHeight = 110;
constexpr float kItemIconSide = 200;
constexpr float kItemGlowSide = 230;
constexpr float kSmallCoinSide = 150;
constexpr float kBigCoinSide = 120;
constexpr Vector2 kRVButtonSize{270, 110};
// Counted from the centre of the card's slot. The card ends at -215 and the button starts at -250,
// which leaves 35 between them.
constexpr float kRVButtonY = -305; // under its card
constexpr float kRVLabelIndent = 80;
constexpr float kBannerTop = 220; // from the top edge, under the currency bar
constexpr Vector2 kBannerMaskSize{1000, 200};
constexpr float kBannerFullHeight = 400; // the ribbon and the subtitle under it
constexpr Vector2 kRibbonSize{920, 170};
// The mask starts 200 high, so a subtitle beginning at 205 is cut off entirely. It is 90 high, so
// the mask must grow to 295 to show it whole.
constexpr float kSubtitleTop = 205; // from the banner's top, shown once the mask grows
// At a scale of 1.4 the card is 602 high and reaches from 501 down to -101 here. The button block,
// 330 high around -450, starts at -285, so the two stay apart. A change to the scale or to either
// position has to keep that gap.
constexpr float kZoomedCardY = 200;
constexpr float kButtonBlockY = -450;
constexpr Vector2 kButtonBlockSize{620, 330};
constexpr Vector2 kEquipToggleSize{400, 110};
// Inside the block the toggle runs from 155 to 45 and the claim button from 5 to -145, both within
// the block's own 165 to -165.
constexpr float kEquipToggleY = 100;
constexpr float kEquipBoxSide = 78;
constexpr Vector2 kGetButtonSize{520, 150};
constexpr float kGetButtonY = -70;
constexpr Vector2 kContinueSize{460, 110};
// Distance from the bottom edge to the button's centre; its lower side is 55 less, at 135.
constexpr float kContinueBottom = 190;

// Card animations.
constexpr float kZoomScale = 1.4f;
constexpr float kLoopBounceScale = 1.05f;
constexpr float kLoopBounceHalfSeconds = 0.5f;
constexpr float kBouncePunch = 0.12f;
constexpr float kBounceSeconds = 0.35f;
// A whole flip takes 0.28 seconds, and the faces appear at 0.14.
constexpr float kFlipHalfSeconds = 0.14f;
// Turn, growth and hold add up to 0.22 + 0.38 + 0.4 = 1 second. A change to one of them has to be
// made up in another to keep the length of the zoom state.
constexpr float kZoomTurnSeconds = 0.22f;
constexpr float kZoomGrowSeconds = 0.38f;
constexpr float kZoomHoldSeconds = 0.4f; // it ends as the card arrives

const Color kCardBack{0.09f, 0.30f, 0.66f, 1};
const Color kCardBackInner{0.17f, 0.47f, 0.90f, 1};
const Color kCardMarks = Color::White().WithAlpha(0.85f);
const Color kBigFace{1.0f, 0.92f, 0.66f, 1};
const Color kItemGlow = UiStyle::kAccent.WithAlpha(0.25f);
const Color kBigGlow = Color::White().WithAlpha(0.7f);
constexpr float kBackdropAlpha = 0.8f; // as the other screens after a level
const Color kZoomModal{0.02f, 0.05f, 0.12f, 0.86f};
const Color kContinueBack = UiStyle::kPanelDark.WithAlpha(0.45f);

// Bursts over the zoomed card, one look per reward and one for the claim.
struct BurstLook {
    std::string_view sprite;
    Color color;
    // Serves as both the size of the burst and the particle limit.
    int count;
    // Speed, size and lifetime are upper ends: BuildBurst lets single particles go down to 0.4,
    // 0.6 and 0.6 of them.
    float speed;
    float size;
    float lifetime;
};
constexpr BurstLook kItemReveal{"icon_star", {0.55f, 0.85f, 1.0f, 1}, 24, 900, 70, 0.9f};
constexpr BurstLook kSmallReveal{"icon_star", {1.0f, 0.85f, 0.35f, 1}, 14, 700, 55, 0.7f};
constexpr BurstLook kBigReveal{"icon_star", {1.0f, 0.80f, 0.20f, 1}, 24, 950, 70, 0.9f};
constexpr BurstLook kClaimBurst{"circle", {1.0f, 0.85f, 0.30f, 1}, 20, 1100, 40, 0.6f};
constexpr float kBurstRadius = 40;

// CardName(1, "Slot") gives "Card1Slot". Without a part the result is "Card1", the name of the
// button on the card's back. Repeated pieces such as corner stars share one name within a card, so
// a name is not a unique key for them.
std::string CardName(int index, const char* part = "") {
    return "Card" + std::to_string(index) + part;
}

Engine::RectTransform& AddRect(Engine::World& world, Engine::Transform& parent, const std::string& name,
                               Vector2 size, Vector2 position = {0, 0}) {
    Engine::RectTransform& rect = *Engine::RectTransform::Of(UiStyle::AddElement(world, parent, name, size));
    rect.setAnchoredPosition(position);
    return rect;
}

// A picture that takes no touches, placed from its parent's centre.
Engine::Image& AddPlacedPicture(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                                const std::string& name, std::string_view sprite, Vector2 size, Color color,
                                Vector2 position = {0, 0}) {
    Engine::Image& image = style.AddPicture(world, parent, name, sprite, size, color);
    image.rectTransform().setAnchoredPosition(position);
    return image;
}

Engine::Image& AddFullScreen(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                             const std::string& name, Color color) {
    // Made with AddImage, not AddPicture, because these layers have to stop touches. The zero size
    // is a placeholder until Stretch fits the rect to its parent.
    Engine::Image& image = style.AddImage(world, parent, name, "white", {0, 0}, color);
    image.rectTransform().Stretch();
    return image;
}

Engine::Text& AddBandLabel(Engine::World& world, Engine::Transform& parent, const std::string& name,
                           const std::string& text, float fontSize, float centreY, float height,
                           Color color) {
    Engine::Text& label =
        UiStyle::AddLabel(world, parent, name, text, fontSize, Engine::TextAnchor::MiddleCenter, color);
    // The anchors span the parent's full width at mid height, so a width delta of 0 means as wide
    // as the parent, while the height is fixed.
    label.rectTransform().setAnchors({0, 0.5f}, {1, 0.5f});
    label.rectTransform().setSizeDelta({0, height});
    label.rectTransform().setAnchoredPosition({0, centreY});
    return label;
}

Engine::ParticleSystem& BuildBurst(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                                   const std::string& name, const BurstLook& look, float y) {
    Engine::RectTransform& rect = AddRect(world, parent, name, {0, 0}, {0, y});
    auto& system = rect.gameObject().AddComponent<Engine::ParticleSystem>();
    system.main.duration = look.lifetime;
    system.main.looping = false;
    // Neither looping nor started on its own: the burst stays silent until something plays it
    // through the stored pointer.
    system.main.playOnAwake = false;
    // The spread keeps particles from moving and dying in step. With kItemReveal they live 0.54 to
    // 0.9 seconds at speeds of 360 to 900.
    system.main.startLifetime = Engine::ParticleRange::Between(look.lifetime * 0.6f, look.lifetime);
    system.main.startSpeed = Engine::ParticleRange::Between(look.speed * 0.4f, look.speed);
    system.main.startSize = Engine::ParticleRange::Between(look.size * 0.6f, look.size);
    system.main.startColor = look.color;
    system.main.maxParticles = look.count;
    // With no steady rate, everything comes from the single burst at time 0.
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, look.count}};
    system.shape.shapeType = Engine::ParticleShapeType::Sphere;
    system.shape.radius = kBurstRadius;
    system.colorOverLifetime.enabled = true;
    // The colour keys stay white, so the start colour shows unchanged; the alpha keys hold 1 for
    // the first half of the life and then fade to 0.
    system.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::White(), 1}},
                                           {{1, 0}, {1, 0.5f}, {0, 1}});
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = Engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    rect.gameObject().AddComponent<Engine::ParticleGraphic>().setSprite(style.Sprite(look.sprite));
    return system;
}

// The title banner, unfolded downwards by its mask: the ribbon first, the subtitle when the mask grows.
Engine::RectTransform& BuildBanner(Engine::World& world, const UiStyle& style, Engine::Transform& root) {
    Engine::RectTransform& mask = AddRect(world, root, "BonusCardsBannerMask", kBannerMaskSize);
    mask.setAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge, a larger height extends the mask downwards and its top stays
    // in place.
    mask.setPivot({0.5f, 1});
    mask.setAnchoredPosition({0, -kBannerTop});
    mask.gameObject().AddComponent<Engine::RectMask>();
    Engine::RectTransform& banner =
        AddRect(world, mask, "BonusCardsBanner", {kBannerMaskSize.x, kBannerFullHeight});
    // Hung from the mask's top edge, so a growing mask uncovers more of the banner without moving
    // or stretching it.
    banner.setAnchors({0.5f, 1}, {0.5f, 1});
    banner.setPivot({0.5f, 1});
    Engine::Image& ribbon =
        AddPlacedPicture(world, style, banner, "BonusCardsRibbon", "panel", kRibbonSize, UiStyle::kAccent);
    ribbon.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
    // Half the ribbon's height plus a margin of 10 puts it between 10 and 180 below the top, fully
    // inside the mask's starting 200.
    ribbon.rectTransform().setAnchoredPosition({0, -kRibbonSize.y * 0.5f - 10});
    AddBandLabel(world, ribbon.transform(), "BonusCardsTitle", "PICK A CARD", 92, 0, kRibbonSize.y,
                 UiStyle::kText);
    Engine::Text& subtitle =
        AddBandLabel(world, banner, "BonusCardsSubtitle", "TAKE THE OTHERS TOO", 58, 0, 90, UiStyle::kText);
    // AddBandLabel anchors at mid height, so the label is moved to the banner's top edge here. The
    // 45 below is half of its 90 height, which turns the wanted top into a centre.
    subtitle.rectTransform().setAnchors({0, 1}, {1, 1});
    subtitle.rectTransform().setAnchoredPosition({0, -kSubtitleTop - 45});
    return mask;
}

void BuildBack(Engine::World& world, const UiStyle& style, Engine::Transform& back, int index) {
    AddPlacedPicture(world, style, back, CardName(index, "Inset"), "panel", kCardSize - Vector2(kCardInset),
                     kCardBackInner);
    AddPlacedPicture(world, style, back, CardName(index, "Emblem"), BonusCardArt::kEmblem,
                     Vector2(kEmblemSide), kCardMarks);
    // Multiplying by each pair of signs mirrors one place into the four corners.
    for (const Vector2 corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)})
        AddPlacedPicture(world, style, back, CardName(index, "Corner"), "icon_star", Vector2(kCornerStarSide),
                         kCardMarks, corner * kCornerStarPlace);
}

Engine::GameObject& AddFace(Engine::World& world, const UiStyle& style, Engine::Transform& front,
                            const std::string& name, Color color) {
    // It takes the touches, so a card turned up can no longer be picked.
    Engine::Image& face = style.AddImage(world, front, name, "panel", kCardSize, color);
    // Two things decide what is seen: which face is active, and the alpha of the front side that
    // holds them. The three faces overlap exactly, so no more than one should be active at a time.
    face.gameObject().SetActive(false);
    return face.gameObject();
}

Engine::Text& AddAmount(Engine::World& world, Engine::Transform& face, const std::string& name,
                        float fontSize) {
    // Starts with the text for zero, made by the card's own formatter; the real value goes in
    // through m_gemValueTxtArray.
    return AddBandLabel(world, face, name, BonusCard::GemValueText(0), fontSize, kFaceAmountY,
                        kFaceAmountHeight, UiStyle::kCoin);
}

void BuildFaces(Engine::World& world, const UiStyle& style, Engine::Transform& front, BonusCard& card,
                int index) {
    Engine::GameObject& item = AddFace(world, style, front, CardName(index, "ItemFace"), UiStyle::kPanel);
    AddPlacedPicture(world, style, item.transform(), CardName(index, "ItemGlow"), "circle",
                     Vector2(kItemGlowSide), kItemGlow, {0, kFaceIconY});
    card.m_itemImg = &AddPlacedPicture(world, style, item.transform(), CardName(index, "ItemIcon"),
                                       "icon_star", Vector2(kItemIconSide), Color::White(), {0, kFaceIconY});
    // Item pictures may differ in shape, so they are fitted into the 200 square instead of being
    // stretched to it.
    card.m_itemImg->setPreserveAspect(true);
    AddBandLabel(world, item.transform(), CardName(index, "ItemLabel"), "NEW ITEM", 50, kFaceAmountY,
                 kFaceAmountHeight, UiStyle::kAccent);

    Engine::GameObject& small = AddFace(world, style, front, CardName(index, "SmallFace"), UiStyle::kPanel);
    AddPlacedPicture(world, style, small.transform(), CardName(index, "SmallCoin"), BonusCardArt::kCoin,
                     Vector2(kSmallCoinSide), Color::White(), {0, kFaceIconY});
    Engine::Text& smallAmount = AddAmount(world, small.transform(), CardName(index, "SmallAmount"), 84);

    Engine::GameObject& big = AddFace(world, style, front, CardName(index, "BigFace"), kBigFace);
    AddPlacedPicture(world, style, big.transform(), CardName(index, "BigGlow"), "icon_star", Vector2(280),
                     kBigGlow, {0, kFaceIconY});
    // A small pyramid of coins. After the shift they sit at (-52, 20), (52, 20) and (0, 82), which
    // centres the group near kFaceIconY. The upper coin comes last and so lies over the other two.
    for (const Vector2 place : {Vector2(-52, 0), Vector2(52, 0), Vector2(0, 62)})
        AddPlacedPicture(world, style, big.transform(), CardName(index, "BigCoin"), BonusCardArt::kCoin,
                         Vector2(kBigCoinSide), Color::White(), place + Vector2(0, kFaceIconY - 20));
    Engine::Text& bigAmount = AddAmount(world, big.transform(), CardName(index, "BigAmount"), 92);

    // Indexed by the reward type, so the lookup does not depend on the order in which the faces
    // are built. The two amount texts below have no such index: small comes first, then big, and
    // users of that array rely on it.
    card.m_frontFaceGOArray[static_cast<std::size_t>(RewardType::ITEM)] = &item;
    card.m_frontFaceGOArray[static_cast<std::size_t>(RewardType::SMALL_SOFT)] = &small;
    card.m_frontFaceGOArray[static_cast<std::size_t>(RewardType::BIG_SOFT)] = &big;
    card.m_gemValueTxtArray = {&smallAmount, &bigAmount};
}

// The card's states: resting, bouncing while it waits to be picked, a quick bounce, a flip in place, and
// the flip and growth of a zoom. The faces' side turns up halfway through either flip.
void AddCardAnimations(Engine::Animator& animator, Engine::Transform& body, Engine::CanvasGroup& frontSide) {
    // The clip functions are stored in the animator and run after this call has returned, so they
    // hold references they can test, and they do nothing once the target is gone.
    const Engine::Ref<Engine::Transform> bodyRef(&body);
    const Engine::Ref<Engine::CanvasGroup> frontRef(&frontSide);
    const auto turnFacesUp = [frontRef] {
        if (frontRef) frontRef->setAlpha(1);
    };
    // An empty clip: it moves nothing, so a card coming to rest from the zoom is not scaled back
    // by this state.
    animator.AddState("Idle", {"Idle", {}, 0});
    animator.AddState("LoopBounce",
                      {"LoopBounce",
                       [bodyRef](Engine::Sequence& clip) {
                           if (!bodyRef) return;
                           clip.Append(Engine::Tweens::Scale(*bodyRef,
                                                             {kLoopBounceScale, kLoopBounceScale, 1},
                                                             kLoopBounceHalfSeconds)
                                           .SetEase(Engine::Ease::InOutSine))
                               .Append(Engine::Tweens::Scale(*bodyRef, Vector3(1), kLoopBounceHalfSeconds)
                                           .SetEase(Engine::Ease::InOutSine));
                       }},
                      true);
    animator.AddState(BonusCard::kBounceTrigger,
                      {BonusCard::kBounceTrigger, [bodyRef](Engine::Sequence& clip) {
                           if (!bodyRef) return;
                           clip.Append(Engine::Tweens::PunchScale(*bodyRef, {kBouncePunch, kBouncePunch, 0},
                                                                  kBounceSeconds, 6, 0.5f));
                       }});
    animator.AddState(BonusCard::kFlipTrigger,
                      {BonusCard::kFlipTrigger, [bodyRef, turnFacesUp](Engine::Sequence& clip) {
                           if (!bodyRef) return;
                           // The width shrinks to 0 before the faces are switched on, so the
                           // change happens while the card is edge-on. Moving the callback would
                           // make the front pop into view. Nothing in these clips sets the alpha
                           // back to 0.
                           clip.Append(Engine::Tweens::Scale(*bodyRef, {0, 1, 1}, kFlipHalfSeconds)
                                           .SetEase(Engine::Ease::InSine))
                               .AppendCallback(turnFacesUp)
                               .Append(Engine::Tweens::Scale(*bodyRef, Vector3(1), kFlipHalfSeconds)
                                           .SetEase(Engine::Ease::OutSine));
                       }});
    animator.AddState(
        BonusCard::kZoomState,
        {BonusCard::kZoomState, [bodyRef, turnFacesUp](Engine::Sequence& clip) {
             if (!bodyRef) return;
             // The card grows a little taller while it narrows, then opens straight to the zoomed
             // size. The closing interval keeps the state running after the growth is done.
             clip.Append(Engine::Tweens::Scale(*bodyRef, {0, 1.2f, 1}, kZoomTurnSeconds)
                             .SetEase(Engine::Ease::InSine))
                 .AppendCallback(turnFacesUp)
                 .Append(Engine::Tweens::Scale(*bodyRef, {kZoomScale, kZoomScale, 1}, kZoomGrowSeconds)
                             .SetEase(Engine::Ease::OutBack))
                 .AppendInterval(kZoomHoldSeconds);
         }});
    // These three can cut in from any state, so a trigger works even while the card is in its
    // waiting bounce.
    animator.AddAnyStateTransition(BonusCard::kZoomState).WhenTrigger(BonusCard::kZoomTrigger);
    animator.AddAnyStateTransition(BonusCard::kFlipTrigger).WhenTrigger(BonusCard::kFlipTrigger);
    animator.AddAnyStateTransition(BonusCard::kBounceTrigger).WhenTrigger(BonusCard::kBounceTrigger);
    // The waiting bounce is entered from Idle alone. If the flag is still set when a flip or quick
    // bounce ends, the card passes through Idle and starts bouncing again.
    animator.AddTransition("Idle", "LoopBounce").WhenBool(BonusCard::kLoopBounceBool, true);
    animator.AddTransition("LoopBounce", "Idle").WhenBool(BonusCard::kLoopBounceBool, false);
    // Played to their end, they rest (and bounce again if the card still waits to be picked).
    for (const char* state : {BonusCard::kBounceTrigger, BonusCard::kFlipTrigger, BonusCard::kZoomState})
        animator.AddTransition(state, "Idle");
}

BonusCard& BuildCard(Engine::World& world, const UiStyle& style, Engine::Transform& row, int index) {
    // Index 0 lands at -340, 1 at 0 and 2 at 340, so card 1 is the middle one. The slot holds the
    // card's place, while the animations scale the body inside it.
    Engine::RectTransform& slot =
        AddRect(world, row, CardName(index, "Slot"), kCardSize, {(index - 1) * kCardSpacing, 0});
    auto& card = slot.gameObject().AddComponent<BonusCard>();
    card.m_btnIndex = index;
    card.m_cardParentRect = &slot;
    Engine::RectTransform& body = AddRect(world, slot, CardName(index, "Body"), kCardSize);
    card.m_cardTfm = &body;

    // The back is the touch target for picking the card, and it fills the whole body.
    UI::PushButton& back = style.AddButton(world, body, CardName(index), "", "", kCardSize, kCardBack);
    // The card's own animations bounce it.
    back.m_bounceOnClick = false;
    card.m_mainCardPushBtn = &back;
    BuildBack(world, style, back.transform(), index);

    // Added after the back, so it covers it. It starts transparent, and the flip and zoom clips
    // make it visible.
    Engine::RectTransform& front = AddRect(world, body, CardName(index, "Front"), kCardSize);
    auto& frontSide = front.gameObject().AddComponent<Engine::CanvasGroup>();
    frontSide.setAlpha(0);
    card.m_frontSideGroup = &frontSide;
    BuildFaces(world, style, front, card, index);

    // A child of the slot, not of the body, so it keeps its size while the card bounces or flips.
    UI::PushButton& claim = style.AddButton(world, slot, "AnotherCard" + std::to_string(index) + "Button",
                                            "CLAIM", "icon_play", kRVButtonSize, UiStyle::kConfirm);
    claim.rectangle().setAnchoredPosition({0, kRVButtonY});
    // Clear of the play icon at its left.
    if (!claim.m_texts.empty() && claim.m_texts.front())
        claim.m_texts.front()->rectTransform().setOffsets({kRVLabelIndent, 0}, {-12, 0});
    claim.gameObject().SetActive(false);
    card.m_AnotherCardFreeRVBtn = &claim;
    card.m_AnotherCardFreeRVBtnRect = &claim.rectangle();

    // Sits on the body, the object whose scale the clips change, and is kept in the card so that
    // its triggers can be set from there.
    auto& animator = body.gameObject().AddComponent<Engine::Animator>();
    AddCardAnimations(animator, body, frontSide);
    card.m_cardAnimator = &animator;
    return card;
}

void BuildZoomButtons(Engine::World& world, const UiStyle& style, Engine::Transform& root,
                      BonusCardsPanel& panel) {
    Engine::RectTransform& block = AddRect(world, root, "ZoomButtons", kButtonBlockSize, {0, kButtonBlockY});
    panel.m_zoomBtnContainerRect = &block;
    // One group over the whole block lets the toggle and the claim button fade together.
    panel.m_zoomBtnCanvasGroup = &block.gameObject().AddComponent<Engine::CanvasGroup>();

    UI::PushButton& toggle =
        style.AddButton(world, block, "CardEquipToggle", "EQUIP", "", kEquipToggleSize, UiStyle::kPanelDark);
    toggle.rectangle().setAnchoredPosition({0, kEquipToggleY});
    // The label begins 78 + 40 = 118 from the toggle's left edge. The box below starts 30 in and
    // ends at 108, which leaves 10 between box and text.
    if (!toggle.m_texts.empty() && toggle.m_texts.front())
        toggle.m_texts.front()->rectTransform().setOffsets({kEquipBoxSide + 40, 0}, {0, 0});
    Engine::Image& box = AddPlacedPicture(world, style, toggle.transform(), "CardEquipBox", "panel_small",
                                          Vector2(kEquipBoxSide), UiStyle::kPanel,
                                          {-kEquipToggleSize.x * 0.5f + kEquipBoxSide * 0.5f + 30, 0});
    // A child of the box, so it can be shown or hidden without touching the box. It is left active
    // here.
    Engine::Image& tick = AddPlacedPicture(world, style, box.transform(), "CardEquipTick", "icon_check",
                                           Vector2(kEquipBoxSide), UiStyle::kConfirm);
    panel.m_autoEquipBtn = &toggle;
    panel.m_autoEquipTickGO = &tick.gameObject();

    UI::PushButton& get =
        style.AddButton(world, block, "CardClaimButton", "CLAIM", "", kGetButtonSize, UiStyle::kConfirm);
    get.rectangle().setAnchoredPosition({0, kGetButtonY});
    panel.m_getBtn = &get;
}

void BuildZoomLayer(Engine::World& world, const UiStyle& style, Engine::Transform& root,
                    BonusCardsPanel& panel) {
    // Comes after the card row, so it dims the cards left there. It is built hidden because it
    // would also swallow their touches.
    Engine::Image& modal = AddFullScreen(world, style, root, "ZoomModal", kZoomModal);
    modal.gameObject().SetActive(false);
    panel.m_zoomModal = &modal;
    // Behind the zoomed card, so the rewards burst out from under it.
    panel.m_revealPSArray = {&BuildBurst(world, style, root, "RevealItemBurst", kItemReveal, kZoomedCardY),
                             &BuildBurst(world, style, root, "RevealSmallBurst", kSmallReveal, kZoomedCardY),
                             &BuildBurst(world, style, root, "RevealBigBurst", kBigReveal, kZoomedCardY)};
    // An empty holder above the modal: a card placed in it shows undimmed at the zoom position.
    panel.m_zoomedCardParent = &AddRect(world, root, "ZoomedCard", kCardSize, {0, kZoomedCardY});
    BuildZoomButtons(world, style, root, panel);
    // Built after the card holder and the buttons, so the claim burst flies over them, unlike the
    // reveal bursts.
    panel.m_claimPS = &BuildBurst(world, style, root, "ClaimBurst", kClaimBurst, kZoomedCardY);
}

void BuildContinue(Engine::World& world, const UiStyle& style, Engine::Transform& root,
                   BonusCardsPanel& panel) {
    UI::PushButton& button =
        style.AddButton(world, root, "CardContinueButton", "CONTINUE", "", kContinueSize, kContinueBack);
    Engine::RectTransform& rect = button.rectangle();
    // Anchored to the bottom edge, so it keeps its distance from there on screens of other
    // heights.
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    rect.setAnchoredPosition({0, kContinueBottom});
    button.gameObject().SetActive(false);
    panel.m_continueBtn = &button;
    // Without a label the panel's text pointer is simply not set here, so a button style that has
    // no text does not break the build.
    if (!button.m_texts.empty()) panel.m_continueBtnText = button.m_texts.front().get();
}

} // namespace

BonusCardsPanel& BuildBonusCardsPanel(Engine::World& world, const UiRoot& ui) {
    // The style, its atlas and the manager are used without a check, so they must be set up before
    // this is called.
    const UiStyle& style = *ui.style;
    // Has to come before the cards are built, because their backs and faces use the emblem and
    // coin sprites this adds to the atlas.
    BonusCardArt::AddTo(*style.atlas());
    Engine::GameObject& root = world.CreateGameObject("BonusCardsPanel", ui.panelLayer);
    Engine::RectTransform::Ensure(root).Stretch();
    // The track shows dimmed behind the cards and takes no touch while they are up.
    AddFullScreen(world, style, root.transform(), "BonusCardsBackdrop",
                  UiStyle::kBackdrop.WithAlpha(kBackdropAlpha));
    // The fields are filled in one by one after the component exists, so they are not ready while
    // it is being added.
    auto& panel = root.AddComponent<BonusCardsPanel>();
    panel.m_iconAtlas = style.atlas();
    panel.m_bannerMaskRectTfm = &BuildBanner(world, style, root.transform());

    // A rect without size that serves as the origin of the slots: moving it moves the whole row.
    Engine::RectTransform& row = AddRect(world, root.transform(), "BonusCardRow", {0, 0}, {0, kCardRowY});
    for (int index = 0; index < BonusCardsPanel::kCardCount; ++index)
        panel.m_bonusCardArray[static_cast<std::size_t>(index)] = &BuildCard(world, style, row, index);

    BuildZoomLayer(world, style, root.transform(), panel);
    BuildContinue(world, style, root.transform(), panel);
    // Invisible, but in front of everything else, so it catches touches meant for cards and
    // buttons. Unlike the zoom modal it is left active, and input stays blocked until
    // m_blockClickGO is switched off. Anything added to the root after it would escape the block.
    Engine::Image& blocker =
        AddFullScreen(world, style, root.transform(), "BonusCardsBlockClick", Color::Clear());
    panel.m_blockClickGO = &blocker.gameObject();
    // Registered at the end, when the panel's parts are in place.
    ui.manager->m_panels.emplace_back(&panel);
    return panel;
}

} // namespace Kestro::Content
