/*
 * Builds the reward popup as a tree of UI objects and hands ItemUnlockPopup pointers to the parts
 * it works with. BuildItemUnlockPopup makes the full-screen root, the backdrop and the body, then
 * four helpers fill the body from top to bottom, and a transparent blocker goes on last. Some
 * parts share one place, such as the two titles, the icon and the coins, or the two claim buttons,
 * so only one of each pair is meant to be seen. No click is handled here; the popup joins the
 * manager's list at the end.
 */
#include "content/screens/ItemUnlockPopupBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/ItemUnlockPopup.h"

#include <string>

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::Vector2;
using Scene::MainScene::UI::ItemUnlockPopup;

// Layout in reference units (1080x1920), from the body's centre.
constexpr Vector2 kBodySize{860, 1180};
// From the body's centre the pieces run down without overlap: the ribbon covers 415 to 585, the
// halo -100 to 340, the toggle -270 to -150 and the claim button -495 to -325, inside the body's
// half height of 590.
constexpr Vector2 kRibbonSize{780, 170};
constexpr float kRibbonY = 500;
constexpr float kHaloSide = 440;
constexpr float kRewardY = 120;
constexpr float kIconSide = 380;
constexpr float kCoinSide = 230;
constexpr Vector2 kToggleSize{440, 120};
constexpr float kToggleY = -210;
constexpr float kTickBoxSide = 84;
constexpr Vector2 kClaimSize{520, 170};
constexpr float kClaimY = -410;
constexpr Color kHalo{0.80f, 0.91f, 1.0f, 1};

Engine::Text& AddTitle(Engine::World& world, Engine::Transform& ribbon, const std::string& name,
                       const std::string& text) {
    Engine::Text& title = UiStyle::AddLabel(world, ribbon, name, text, 92, Engine::TextAnchor::MiddleCenter);
    title.rectTransform().setOffsets({30, 10}, {-30, -10});
    // The size of 92 is the upper bound: best fit may shrink a longer title down to 48 so that it
    // stays inside the ribbon's insets of 30 and 10.
    title.setBestFit(true, 48, 92);
    return title;
}

void BuildTitles(Engine::World& world, const UiStyle& style, Engine::Transform& body,
                 ItemUnlockPopup& popup) {
    Engine::Image& ribbon =
        style.AddImage(world, body, "TitleRibbon", "panel", kRibbonSize, UiStyle::kAccent);
    ribbon.setRaycastTarget(false);
    ribbon.rectTransform().setAnchoredPosition({0, kRibbonY});
    popup.m_classicTitleGO = &AddTitle(world, ribbon.transform(), "ClassicTitle", "NEW ITEM").gameObject();
    popup.m_oneTimeOfferTitleGO =
        &AddTitle(world, ribbon.transform(), "OneTimeOfferTitle", "DAILY GIFT").gameObject();
}

void BuildCoinReward(Engine::World& world, const UiStyle& style, Engine::Transform& body,
                     ItemUnlockPopup& popup) {
    Engine::GameObject& container =
        UiStyle::AddElement(world, body, "SoftCurrencyContainer", {kHaloSide, kHaloSide});
    Engine::RectTransform::Of(container)->setAnchoredPosition({0, kRewardY});
    Engine::Image& coin = style.AddImage(world, container.transform(), "GiftCoin", "icon_coin",
                                         {kCoinSide, kCoinSide}, UiStyle::kText);
    coin.setRaycastTarget(false);
    coin.rectTransform().setAnchoredPosition({0, 55});
    Engine::Text& amount = UiStyle::AddLabel(world, container.transform(), "GiftCoinAmount", "0", 110,
                                             Engine::TextAnchor::MiddleCenter, UiStyle::kCoin);
    // The label's top edge is pulled down by 440 - 130 = 310, which leaves a strip 130 high at the
    // foot of the container. The strip ends at -90 from the centre, 30 below the coin, which spans
    // -60 to 170.
    amount.rectTransform().setOffsets({0, 0}, {0, -kHaloSide + 130});
    auto& counter = container.AddComponent<UI::CurrencyCounter>();
    counter.m_counterTextArray = {&amount};
    counter.m_iconRect = &coin.rectTransform();
    popup.m_softCurrencyContainer = &container;
    popup.m_softCounter = &counter;
}

void BuildReward(Engine::World& world, const UiStyle& style, Engine::Transform& body,
                 ItemUnlockPopup& popup) {
    // The halo is added before the icon and the coins so that it lies behind them. It serves both
    // kinds of reward: it belongs to the body and is not handed to the popup.
    Engine::Image& halo = style.AddImage(world, body, "RewardHalo", "circle", {kHaloSide, kHaloSide}, kHalo);
    halo.setRaycastTarget(false);
    halo.rectTransform().setAnchoredPosition({0, kRewardY});
    Engine::Image& icon = style.AddImage(world, body, "ItemIcon", "", {kIconSide, kIconSide}, UiStyle::kText);
    icon.setRaycastTarget(false);
    icon.setPreserveAspect(true);
    icon.rectTransform().setAnchoredPosition({0, kRewardY});
    popup.m_icon = &icon;
    BuildCoinReward(world, style, body, popup);
}

void BuildEquipToggle(Engine::World& world, const UiStyle& style, Engine::Transform& body,
                      ItemUnlockPopup& popup) {
    UI::PushButton& toggle =
        style.AddButton(world, body, "EquipToggle", "EQUIP", "", kToggleSize, UiStyle::kPanelDark);
    toggle.rectangle().setAnchoredPosition({0, kToggleY});
    // The tick box spans 20 to 104 from the button's left edge (centre 20 + 42 = 62), and the
    // label starts at 84 + 40 = 124, 20 further on. Both follow kTickBoxSide.
    toggle.m_texts[0]->rectTransform().setOffsets({kTickBoxSide + 40, 0}, {-20, 0});
    Engine::Image& box = style.AddImage(world, toggle.transform(), "EquipTickBox", "panel_small",
                                        {kTickBoxSide, kTickBoxSide}, UiStyle::kPanel);
    // Box and tick let touches through, so a tap on them still reaches the toggle button beneath.
    box.setRaycastTarget(false);
    box.rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
    box.rectTransform().setAnchoredPosition({20 + kTickBoxSide * 0.5f, 0});
    Engine::Image& tick = style.AddImage(world, box.transform(), "EquipTick", "icon_check",
                                         {kTickBoxSide * 0.9f, kTickBoxSide * 0.9f}, UiStyle::kText);
    tick.setRaycastTarget(false);
    popup.m_autoEquipBtn = &toggle;
    popup.m_tickAutoEquipGO = &tick.gameObject();
}

void BuildClaimButtons(Engine::World& world, const UiStyle& style, Engine::Transform& body,
                       ItemUnlockPopup& popup) {
    UI::PushButton& claim =
        style.AddButton(world, body, "ClaimButton", "CLAIM", "", kClaimSize, UiStyle::kConfirm);
    claim.rectangle().setAnchoredPosition({0, kClaimY});
    claim.m_isBouncing = true;
    // The variant where ads are on: the same claim, with the play mark of an offer.
    UI::PushButton& second =
        style.AddButton(world, body, "AdClaimButton", "CLAIM", "icon_play", kClaimSize, UiStyle::kConfirm);
    second.rectangle().setAnchoredPosition({0, kClaimY});
    second.m_isBouncing = true;
    // The ad variant lies exactly on the plain claim button, so it begins inactive; with both
    // active, one would cover the other at kClaimY.
    second.gameObject().SetActive(false);
    popup.m_simpleClaimBtn = &claim;
    popup.m_secondClaimBtn = &second;
}

// Grows past full size and settles, so the reward lands with a little weight.
Engine::AnimationCurve PopCurve() {
    // The curve peaks at 1.08 when 70 percent of the time has passed and ends on exactly 1; a last
    // key other than 1 would leave the body at the wrong size.
    return Engine::AnimationCurve({{0, 0, 0, 0}, {0.7f, 1.08f, 0, 0}, {1, 1, 0, 0}});
}

} // namespace

ItemUnlockPopup& BuildItemUnlockPopup(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    Engine::GameObject& object = world.CreateGameObject("ItemUnlockPopup", ui.popupLayer);
    Engine::RectTransform::Ensure(object).Stretch();
    auto& popup = object.AddComponent<ItemUnlockPopup>();

    // The backdrop takes every touch while the popup is up.
    Engine::GameObject& backdrop = world.CreateGameObject("ItemUnlockBackdrop", &object.transform());
    Engine::RectTransform::Ensure(backdrop).Stretch();
    auto& modal = backdrop.AddComponent<Engine::Image>();
    modal.setSprite(style.Sprite("white"));
    modal.setColor(UiStyle::kBackdrop);
    popup.m_modalImg = &modal;

    Engine::Image& body =
        style.AddImage(world, object.transform(), "ItemUnlockBody", "panel", kBodySize, UiStyle::kPanel);
    popup.m_mainContainerRectTfm = &body.rectTransform();
    popup.m_showCurve = PopCurve();
    BuildTitles(world, style, body.transform(), popup);
    BuildReward(world, style, body.transform(), popup);
    BuildEquipToggle(world, style, body.transform(), popup);
    BuildClaimButtons(world, style, body.transform(), popup);
    popup.m_iconAtlas = style.atlas();

    // Up until the popup has shown and again from the claim on, so a reward is claimed once.
    Engine::GameObject& blocker = world.CreateGameObject("ItemUnlockBlocker", &object.transform());
    Engine::RectTransform::Ensure(blocker).Stretch();
    // A clear image draws nothing yet still catches touches; it has to be the last child to lie
    // over the buttons.
    blocker.AddComponent<Engine::Image>().setColor(Engine::Color::Clear());
    popup.m_blockClickGO = &blocker;

    ui.manager->m_popups.push_back(&popup);
    return popup;
}

} // namespace Kestro::Content
