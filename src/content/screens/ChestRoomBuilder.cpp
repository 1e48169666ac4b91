/*
 * Builds the whole chest room as one tree of UI objects and wires it to a single panel component.
 * Small builders each make one block (chest grid, best reward, key row, offer, intro keys) and
 * return a struct of plain pointers, which BuildChestRoom copies into the panel's fields. Nothing
 * here decides what is shown when: the blocks are all created together, and several overlap on
 * screen, so the panel is given their canvas groups, rectangles and holders to work with. Creation
 * order matters throughout, because later siblings lie over earlier ones.
 */
#include "content/screens/ChestRoomBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/screens/ChestAnimations.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/KeyPop.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/ChestBehaviour.h"
#include "ui/meta/ChestRoomPanel.h"

#include <array>
#include <string>
#include <vector>

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::Vector2;
using Scene::MainScene::UI::ChestBehaviour;
using Scene::MainScene::UI::ChestRoomPanel;

// Layout in reference units (1080x1920), from the screen's centre.
constexpr Color kRoomBackdrop{0.02f, 0.07f, 0.18f, 0.8f};
constexpr Color kBannerColor{0.12f, 0.30f, 0.56f, 0.92f};
constexpr Color kGlowColor{1.0f, 0.86f, 0.32f, 0.55f};
constexpr Color kKeySlotColor{0.02f, 0.06f, 0.14f, 0.45f};
// The blocks stack around this banner. It spans y from -490 to 510, the best reward starts at 525
// above it and the key row ends at -525 below it, so a taller banner needs the other two moved.
constexpr Vector2 kChestBannerSize{1000, 1000};
constexpr Vector2 kChestBannerPos{0, 10};
// Distance between chest centres. With chests 290 wide it leaves gaps of 30, and three columns
// take 2 * 320 + 290 = 930 of the banner's 1000.
constexpr float kChestCell = 320;
constexpr float kChestSide = 290;
// BuildChest centres the grid by offsetting columns and rows by one, which holds only for three by
// three. Changing this or the chest count means changing that arithmetic too.
constexpr int kGridColumns = 3;
constexpr int kChestCount = 9;
// Seconds added per chest index: the first chest starts at once and the ninth after 8 * 0.04 =
// 0.32.
constexpr float kChestShowStagger = 0.04f;
constexpr Vector2 kChestCoinsSize{210, 84};
constexpr float kChestItemSide = 150;
constexpr Vector2 kBestRewardSize{760, 250};
constexpr Vector2 kBestRewardPos{0, 650};
constexpr Vector2 kBestRewardAmountSize{420, 130};
constexpr float kBestRewardContentY = -40;
constexpr float kBestRewardIconSide = 120;
constexpr float kCheckSide = 130;
constexpr Vector2 kKeyContainerSize{560, 180};
constexpr Vector2 kKeyContainerPos{0, -615};
constexpr float kKeySide = 140;
constexpr float kKeySpacing = 170;
// The offer covers y from -870 to -530 and the key row from -705 to -525, so they share the same
// part of the screen. Each has its own canvas group, which lets one be faded without the other.
constexpr Vector2 kOfferPos{0, -700};
constexpr Vector2 kOfferSize{640, 340};
constexpr Vector2 kRewardedKeysSize{640, 170};
constexpr Vector2 kDeclineSize{440, 110};
constexpr float kIntroKeySide = 240;
constexpr float kIntroGlowSide = 290;
constexpr float kIntroKeySpacing = 310;
constexpr float kTitleSize = 54;
// Serves as both the length of the sparkle effect and the longest life of a star, so the burst at
// time zero has died out when the effect ends.
constexpr float kSparkleSeconds = 0.8f;
constexpr int kSparkleCount = 12;

// Goes through Ensure so that it also accepts an object that was not created as a UI element, and
// returns the rectangle so the caller can keep a pointer to it.
Engine::RectTransform& Place(Engine::GameObject& object, Vector2 position) {
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(object);
    rect.setAnchoredPosition(position);
    return rect;
}

// The zero size is only a starting value, since stretching ties the image to its parent's edges.
// The colour tints a plain white sprite, so a clear colour gives an image that is not seen but can
// still take touches.
Engine::Image& AddFullScreen(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                             const std::string& name, Color color) {
    Engine::Image& image = style.AddImage(world, parent, name, "white", {0, 0}, color);
    image.rectTransform().Stretch();
    return image;
}

// A coin beside an amount, centred as a pair.
Engine::Text& AddCoinAmount(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                            const std::string& name, float iconSide, float fontSize, float width) {
    // Puts the coin's left edge at the left end of the given width. In a chest the width is 190
    // and the icon 64, so its centre is at -95 + 32 = -63.
    style.AddPicture(world, parent, name + "Coin", "icon_coin", {iconSide, iconSide})
        .rectTransform()
        .setAnchoredPosition({-width * 0.5f + iconSide * 0.5f, 0});
    // The requested font size is the upper limit for the text, and the lower limit is 40 percent
    // of it, cut to a whole number: 54 may shrink to 21, and 92 to 36.
    Engine::Text& amount = UiStyle::AddLabel(world, parent, name + "Amount", "0", fontSize,
                                             Engine::TextAnchor::MiddleCenter, UiStyle::kCoin);
    // Keeps the left part of the parent free for the coin, so the number is centred in the space
    // that remains rather than in the whole parent.
    amount.rectTransform().setOffsets({iconSide, 0}, {0, 0});
    // The whole amount always shows: a long one takes a smaller size rather than running out.
    amount.setBestFit(true, static_cast<int>(fontSize * 0.4f), static_cast<int>(fontSize));
    return amount;
}

// Makes one chest: an outer object that holds the button, animator and behaviour, and an inner
// picture that the animations move. The index sets the name, the grid cell and the delay before
// the chest appears.
ChestBehaviour& BuildChest(Engine::World& world, const UiStyle& style, Engine::Transform& banner, int index) {
    const std::string name = "Chest" + std::to_string(index);
    const int column = index % kGridColumns, row = index / kGridColumns;
    Engine::GameObject& object = UiStyle::AddElement(world, banner, name, {kChestSide, kChestSide});
    // Indices run left to right and then down, with y pointing up, so row 0 is the top one. Index
    // 5 is column 2, row 1 and lands at (320, 0); index 0 lands at (-320, 320).
    Place(object, {(column - 1) * kChestCell, (1 - row) * kChestCell});

    Engine::Image& picture = style.AddImage(world, object.transform(), name + "Body", "chest_closed",
                                            {kChestSide, kChestSide}, Color::White());
    // The item and the coin pill are children of the picture, not of the outer object, so they
    // follow it when it is squashed, turned or scaled.
    Engine::Image& item = style.AddPicture(world, picture.transform(), name + "Item", "icon_star",
                                           {kChestItemSide, kChestItemSide});
    Engine::Image& coinsPill = style.AddPicture(world, picture.transform(), name + "Coins", "pill",
                                                kChestCoinsSize, UiStyle::kPanelDark);
    Engine::Text& coins =
        AddCoinAmount(world, style, coinsPill.transform(), name + "Coins", 64, 54, kChestCoinsSize.x - 20);

    auto& button = object.AddComponent<UI::PushButton>();
    // The button is given the outer object while the chest animations get the inner picture, so
    // the two do not write to the same transform.
    button.m_animationTransform = &object.transform();
    button.m_bounceOnClick = true;
    auto& animator = object.AddComponent<Engine::Animator>();
    // The parts are matched by position with the fields of ChestAnimationParts. The coins and item
    // rectangles have one type, and so do the two open sprites, so a swapped pair would compile
    // and animate the wrong reward.
    AddChestAnimations(animator,
                       {&picture.rectTransform(), &picture, &coinsPill.rectTransform(), &item.rectTransform(),
                        style.Sprite("chest_coins"), style.Sprite("chest_item"), index * kChestShowStagger});
    auto& chest = object.AddComponent<ChestBehaviour>();
    chest.m_animator = &animator;
    chest.m_button = &button;
    chest.m_coinsText = &coins;
    chest.m_skinImage = &item;
    chest.m_chestImage = &picture;
    // The opening animation replaces the picture's sprite, so the chest holds the closed one
    // separately to be able to return to it.
    chest.m_closedSprite = style.Sprite("chest_closed");
    chest.m_coinsHolder = &coinsPill.transform();
    chest.m_iconAtlas = style.atlas();
    return chest;
}

// Plain pointers into the scene, valid only as long as the objects they point to. The chests are
// in index order, row by row from the top left.
struct ChestGrid {
    Engine::RectTransform* banner = nullptr;
    std::vector<ChestBehaviour*> chests;
};

ChestGrid BuildChestBanner(Engine::World& world, const UiStyle& style, Engine::Transform& room) {
    Engine::Image& banner =
        style.AddImage(world, room, "ChestBanner", "panel", kChestBannerSize, kBannerColor);
    // The banner is only a background and must not catch touches itself.
    banner.setRaycastTarget(false);
    banner.rectTransform().setAnchoredPosition(kChestBannerPos);
    // The chests come into sight as the banner unfolds over them.
    banner.gameObject().AddComponent<Engine::RectMask>();
    ChestGrid grid{&banner.rectTransform(), {}};
    for (int i = 0; i < kChestCount; ++i)
        grid.chests.push_back(&BuildChest(world, style, banner.transform(), i));
    return grid;
}

// The three-key introduction: one canvas group over the whole set, and the keys from left to
// right.
struct IntroKeys {
    Engine::CanvasGroup* group = nullptr;
    std::vector<UI::KeyPop*> keys;
};

// Stars thrown out of a key as it lands.
Engine::ParticleSystem& AddKeySparkles(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                                       const std::string& name) {
    // Created without a size, as a single point in the middle of the key's holder, from which the
    // stars spread.
    Engine::GameObject& object = world.CreateGameObject(name, &parent);
    Engine::RectTransform::Ensure(object).setSizeDelta({0, 0});
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.main.duration = kSparkleSeconds;
    // A single burst that does not start by itself; it waits until it is played through the key
    // that holds it.
    system.main.looping = false;
    system.main.playOnAwake = false;
    system.main.startLifetime = Engine::ParticleRange::Between(kSparkleSeconds * 0.6f, kSparkleSeconds);
    // Speeds are in UI units per second, hence the large numbers: the fastest star covers at most
    // 700 * 0.8 = 560 units.
    system.main.startSpeed = Engine::ParticleRange::Between(300, 700);
    system.main.startSize = Engine::ParticleRange::Between(30, 56);
    system.main.startColor = UiStyle::kCoin;
    // Local space keeps the stars attached to the key's holder if that moves or scales.
    system.main.simulationSpace = Engine::SimulationSpace::Local;
    // With no steady rate, the stars come solely from the burst of 12 at time zero.
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, kSparkleCount}};
    system.shape.shapeType = Engine::ParticleShapeType::Sphere;
    system.shape.radius = 40;
    system.colorOverLifetime.enabled = true;
    // The colour keys stay white, so only the opacity changes: full for the first 60 percent of a
    // star's life, then down to nothing at its end.
    system.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::White(), 1}},
                                           {{1, 0}, {1, 0.6f}, {0, 1}});
    object.AddComponent<Engine::ParticleGraphic>().setSprite(style.Sprite("icon_star"));
    return system;
}

IntroKeys BuildIntroKeys(Engine::World& world, const UiStyle& style, Engine::Transform& room) {
    Engine::GameObject& group = world.CreateGameObject("IntroKeys", &room);
    Engine::RectTransform::Ensure(group).Stretch();
    IntroKeys intro{&group.AddComponent<Engine::CanvasGroup>(), {}};
    for (int i = 0; i < ChestRoomPanel::kKeysPerRound; ++i) {
        const std::string name = "IntroKey" + std::to_string(i);
        Engine::GameObject& holder =
            UiStyle::AddElement(world, group.transform(), name, {kIntroGlowSide, kIntroGlowSide});
        // The keys lie across the middle of the chest banner, at x -310, 0 and 310. Subtracting
        // one centres a row of exactly three, so another number of keys per round would put it off
        // centre.
        Place(holder, kChestBannerPos + Vector2((i - 1) * kIntroKeySpacing, 0));
        // Made before the key so that it stays behind it. It fills the holder, and at a spacing of
        // 310 neighbouring glows are 20 apart.
        Engine::Image& glow = style.AddPicture(world, holder.transform(), name + "Glow", "circle",
                                               {kIntroGlowSide, kIntroGlowSide}, kGlowColor);
        Engine::Image& key = style.AddPicture(world, holder.transform(), name + "Key", "icon_key",
                                              {kIntroKeySide, kIntroKeySide});
        auto& introKey = holder.AddComponent<UI::KeyPop>();
        introKey.m_keyImg = &key.rectTransform();
        introKey.m_glowImg = &glow.rectTransform();
        introKey.m_offWhenReset = true;
        introKey.m_showPS = &AddKeySparkles(world, style, holder.transform(), name + "Sparkles");
        // Overshoots, dips and settles: a key landing in the hand.
        introKey.m_keyCurve =
            Engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {0.75f, 0.92f, 0, 0}, {1, 1, 0, 0}});
        intro.keys.push_back(&introKey);
    }
    return intro;
}

// Offers the reward in two forms, coins with a number or a framed item. Both are built at the same
// spot, so the panel gets both holders and only one should be visible at a time.
struct BestReward {
    Engine::CanvasGroup* group = nullptr;
    Engine::RectTransform* rect = nullptr;
    Engine::Image* check = nullptr;
    Engine::GameObject* coinsHolder = nullptr;
    Engine::Text* coinsText = nullptr;
    Engine::GameObject* itemHolder = nullptr;
    Engine::Image* itemImage = nullptr;
};

BestReward BuildBestReward(Engine::World& world, const UiStyle& style, Engine::Transform& room) {
    Engine::Image& banner =
        style.AddImage(world, room, "BestReward", "panel", kBestRewardSize, UiStyle::kPanelDark);
    banner.setRaycastTarget(false);
    Engine::RectTransform& rect = banner.rectTransform();
    rect.setAnchoredPosition(kBestRewardPos);
    BestReward best;
    best.rect = &rect;
    best.group = &banner.gameObject().AddComponent<Engine::CanvasGroup>();
    Engine::Text& title = UiStyle::AddLabel(world, rect, "BestRewardTitle", "BEST REWARD", kTitleSize,
                                            Engine::TextAnchor::MiddleCenter);
    // Keeps the title in the upper part of the panel: it starts 137.5 above the bottom edge and
    // stops 12 short of the top, with the reward below.
    title.rectTransform().setOffsets({0, kBestRewardSize.y * 0.55f}, {0, -12});

    Engine::GameObject& coins = UiStyle::AddElement(world, rect, "BestRewardCoins", kBestRewardAmountSize);
    Place(coins, {0, kBestRewardContentY});
    best.coinsText = &AddCoinAmount(world, style, coins.transform(), "BestRewardCoins", kBestRewardIconSide,
                                    92, kBestRewardAmountSize.x);
    best.coinsHolder = &coins;

    // Leaves a border of 15 on each side of the icon.
    const float frameSide = kBestRewardIconSide + 30;
    Engine::Image& frame = style.AddPicture(world, rect, "BestRewardItem", "panel_small",
                                            {frameSide, frameSide}, UiStyle::kPanel);
    frame.rectTransform().setAnchoredPosition({0, kBestRewardContentY});
    best.itemImage = &style.AddPicture(world, frame.transform(), "BestRewardItemIcon", "icon_star",
                                       {kBestRewardIconSide, kBestRewardIconSide});
    best.itemHolder = &frame.gameObject();

    best.check = &style.AddPicture(world, rect, "BestRewardCheck", "icon_check", {kCheckSide, kCheckSide});
    // Hangs the check over the top right corner. Its centre is 39 in from both edges, at (341,
    // 86), and half its side is 65, so it sticks out by 26.
    best.check->rectTransform().setAnchoredPosition(
        {kBestRewardSize.x * 0.5f - kCheckSide * 0.3f, kBestRewardSize.y * 0.5f - kCheckSide * 0.3f});
    return best;
}

// The array starts with null pointers and is filled by BuildKeyRow, left to right. Only the bright
// keys are listed; the dim slots behind them are not handed on.
struct KeyRow {
    Engine::CanvasGroup* group = nullptr;
    Engine::RectTransform* rect = nullptr;
    std::array<Engine::RectTransform*, ChestRoomPanel::kKeysPerRound> keys{};
};

KeyRow BuildKeyRow(Engine::World& world, const UiStyle& style, Engine::Transform& room) {
    Engine::Image& row =
        style.AddImage(world, room, "KeyContainer", "pill", kKeyContainerSize, UiStyle::kPanelDark);
    row.setRaycastTarget(false);
    row.rectTransform().setAnchoredPosition(kKeyContainerPos);
    KeyRow keys{&row.gameObject().AddComponent<Engine::CanvasGroup>(), &row.rectTransform(), {}};
    for (int i = 0; i < ChestRoomPanel::kKeysPerRound; ++i) {
        // The slot and the key share this position, so the key covers its slot exactly until it is
        // moved or hidden. The slot has to be created first to lie underneath. For three keys x is
        // -170, 0 and 170.
        const Vector2 at{(i - 1) * kKeySpacing, 0};
        // A dim key stays where a spent key was.
        style
            .AddPicture(world, row.transform(), "KeySlot" + std::to_string(i), "icon_key",
                        {kKeySide, kKeySide}, kKeySlotColor)
            .rectTransform()
            .setAnchoredPosition(at);
        Engine::Image& key = style.AddPicture(world, row.transform(), "Key" + std::to_string(i), "icon_key",
                                              {kKeySide, kKeySide});
        key.rectTransform().setAnchoredPosition(at);
        keys.keys[i] = &key.rectTransform();
    }
    return keys;
}

// The block shown with a choice: take more keys or decline.
struct Offer {
    Engine::CanvasGroup* group = nullptr;
    Engine::RectTransform* rect = nullptr;
    UI::PushButton* moreKeys = nullptr;
    UI::PushButton* decline = nullptr;
};

Offer BuildOffer(Engine::World& world, const UiStyle& style, Engine::Transform& room) {
    Engine::GameObject& block = UiStyle::AddElement(world, room, "OfferContainer", kOfferSize);
    Offer offer;
    offer.rect = &Place(block, kOfferPos);
    offer.group = &block.AddComponent<Engine::CanvasGroup>();
    offer.moreKeys = &style.AddButton(world, *offer.rect, "RewardedKeysButton", "+3 KEYS", "icon_key",
                                      kRewardedKeysSize, UiStyle::kConfirm);
    // Aligns the button with the top edge of the block, at 170 - 85 = 85.
    offer.moreKeys->rectangle().setAnchoredPosition({0, kOfferSize.y * 0.5f - kRewardedKeysSize.y * 0.5f});
    // Extra keys are a reward offer: the button exists only where reward offers do.
    offer.moreKeys->m_adButton = true;
    offer.decline = &style.AddButton(world, *offer.rect, "ChestRoomDeclineButton", "NO THANKS", "",
                                     kDeclineSize, UiStyle::kPanelDark);
    // Aligns the button with the bottom edge, at -170 + 55 = -115, which leaves 60 units between
    // the two buttons.
    offer.decline->rectangle().setAnchoredPosition({0, -kOfferSize.y * 0.5f + kDeclineSize.y * 0.5f});
    return offer;
}

} // namespace

// The calls below also set the stacking: the backdrop at the bottom, then the grid, best reward,
// key row, offer and intro keys, with the touch blocker last. Moving a call changes what covers
// what. The style and the manager in the UI root must already exist.
void BuildChestRoom(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    Engine::GameObject& object = world.CreateGameObject("ChestRoomPanel", ui.panelLayer);
    Engine::RectTransform::Ensure(object).Stretch();
    Engine::Transform& room = object.transform();
    AddFullScreen(world, style, room, "ChestRoomBackdrop", kRoomBackdrop);
    const ChestGrid grid = BuildChestBanner(world, style, room);
    const BestReward best = BuildBestReward(world, style, room);
    const KeyRow keys = BuildKeyRow(world, style, room);
    const Offer offer = BuildOffer(world, style, room);
    const IntroKeys intro = BuildIntroKeys(world, style, room);
    // On top of everything, and touchable, so nothing is pressed while the room animates.
    Engine::Image& blocker = AddFullScreen(world, style, room, "ChestRoomBlockClick", Color::Clear());

    // The panel comes last, so its parts are set up before it prepares them.
    auto& panel = object.AddComponent<ChestRoomPanel>();
    panel.m_blockClickGO = &blocker.gameObject();
    panel.m_chestBannerRctTfm = grid.banner;
    // Copies the pointers in grid order, so a chest's place in the panel's list is also its index
    // in the grid.
    for (ChestBehaviour* chest : grid.chests)
        panel.m_chestBehaviours.push_back(chest);
    panel.m_introKeyCanvasGroup = intro.group;
    for (UI::KeyPop* key : intro.keys)
        panel.m_introKeyArray.push_back(key);
    panel.m_bestRewardCanvasGroup = best.group;
    panel.m_bestRewardRectTfm = best.rect;
    panel.m_bestRewardCheck = best.check;
    panel.m_coinsRewardHolder = best.coinsHolder;
    panel.m_coinsRewardText = best.coinsText;
    panel.m_skinRewardHolder = best.itemHolder;
    panel.m_skinRewardImage = best.itemImage;
    panel.m_keyContainerCanvasGroup = keys.group;
    panel.m_keyContainerRectTfm = keys.rect;
    // Keeps each key at its place in the row, so index 0 is the leftmost key for the panel as
    // well.
    for (std::size_t i = 0; i < keys.keys.size(); ++i)
        panel.m_keyRectTfmArray[i] = keys.keys[i];
    panel.m_btnContainerCanvasGroup = offer.group;
    panel.m_btnContainerRectTfm = offer.rect;
    panel.m_rewardedKeysButton = offer.moreKeys;
    panel.m_noThanksBtn = offer.decline;
    panel.m_iconAtlas = style.atlas();
    // Registered last, when the panel's fields have all been filled.
    ui.manager->m_panels.push_back(&panel);
}

} // namespace Kestro::Content
