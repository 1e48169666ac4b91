/*
 * Assembles the main menu under the UI root's panel layer: a dim backdrop, a content layer with
 * the player block, the progress block and the button row, and a transparent blocker on top. Each
 * Build function creates its part under the given parent and writes the references that the panel
 * or the progression component works with later. BuildMainPanel runs them in drawing order, after
 * the menu's art has been added to the atlas, and then lists the panel with the manager.
 * ConnectMainPanelSlideArea finds the panel through that list, so it has to be called afterwards.
 */
#include "content/screens/MainPanelBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/art/MenuArt.h"
#include "content/screens/ScreenParts.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/input/TapTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/LevelProgressionContainer.h"
#include "ui/meta/MainPanel.h"

#include <string>

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::Vector2;
using Scene::MainScene::UI::LevelProgressionContainer;
using Scene::MainScene::UI::MainPanel;

// Layout in reference units (1080x1920), from the top edge below the coin bar, and from the bottom edge.
constexpr Color kMenuBackdrop{0.02f, 0.06f, 0.14f, 0.35f};
constexpr Vector2 kPlayerBlockSize{760, 190};
// The block ends at 190 + 190 = 380, which leaves 30 units before the progress block at 410.
// Moving or growing one means moving the other.
constexpr float kPlayerBlockTop = 190;
constexpr float kAvatarSide = 140;
constexpr Vector2 kProgressBlockSize{900, 330};
constexpr float kProgressBlockTop = 410;
// Enough to lift the player block, whose lower edge is 380 below the top, past the top edge with
// 40 to spare.
constexpr float kBlockHideRise = 420;
constexpr Vector2 kStripBackgroundSize{880, 160};
constexpr float kKeySide = 120;
constexpr float kKeyGap = 150;
constexpr Vector2 kKeyRowSize{520, 150};
constexpr Vector2 kButtonRowSize{1080, 260};
constexpr float kButtonRowBottom = 40;
// The row's upper edge is 40 + 260 = 300 above the bottom, so this drop takes the whole row out of
// view.
constexpr float kButtonRowHideDrop = 700;
constexpr Vector2 kStartButtonSize{560, 220};
constexpr float kStartIconCentreX = -150;
constexpr float kStartLabelInsetLeft = 160;
constexpr float kStartLabelInsetRight = 20;
constexpr float kSideButtonSide = 180;
// A side button then covers 330 to 510 from the middle: 50 clear of the start button's edge at 280
// and 30 inside the row's edge at 540.
constexpr float kSideButtonShift = 420;
constexpr float kBadgeSide = 76;

// The strip is laid out in its own small units (the slot widths of the progression) and scaled up.
constexpr float kStripScale = 2.6f;
// Scaled by 2.6 this becomes 832 by 130, which fits the 880 by 160 background.
constexpr Vector2 kStripSize{320, 50};
constexpr float kStripSpacing = 8;
constexpr float kSlotHeight = 30;
constexpr float kSlotRing = 4;
constexpr float kSlotStarSide = 10;
constexpr Color kSlotStarMissed{0.55f, 0.62f, 0.72f, 0.6f};
constexpr float kPreviewSide = 44;
constexpr float kPictureSide = 34;
constexpr float kStripBorderScale = 4; // sprite pixels per strip unit of the slices
constexpr int kSlotCount = 4;
// Counted from 0, so the bonus level is the second of the four slots.
constexpr int kBonusSlot = 1;
constexpr Color kSlotOutline{0.04f, 0.10f, 0.22f, 1};
constexpr Color kNextWorld{0.55f, 0.62f, 0.72f, 1};
// Handed whole to the progression, which picks from it by index. The last entry is also the colour
// each slot is built with.
constexpr std::array<Color, 4> kFillColors = {Color{0.30f, 0.80f, 0.36f, 1}, Color{0.16f, 0.62f, 0.98f, 1},
                                              Color{0.80f, 0.93f, 1.0f, 1}, Color{0.22f, 0.30f, 0.42f, 1}};
// The key art carries its own colours; a held key shows them, a missing one is a dim shadow.
constexpr Color kKeyHeld{1, 1, 1, 1};
constexpr Color kKeyMissing{0.15f, 0.22f, 0.35f, 0.55f};

// Hangs a rectangle from the middle of its parent's top edge, with `top` as the gap above it. The
// position refers to the rectangle's centre, hence the half height: the player block gets -190 -
// 95 = -285.
Engine::RectTransform& AnchorTop(Engine::RectTransform& rect, Vector2 size, float top) {
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition({0, -top - size.y * 0.5f});
    return rect;
}

// Makes a child that fills its parent. Used for the panel's layers, whose creation order decides
// which one lies over the others.
Engine::RectTransform& AddStretched(Engine::World& world, Engine::Transform& parent,
                                    const std::string& name) {
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(world.CreateGameObject(name, &parent));
    rect.Stretch();
    return rect;
}

void BuildPlayerBlock(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                      MainPanel& panel) {
    Engine::Image& block =
        style.AddImage(world, parent, "PlayerContainer", "panel", kPlayerBlockSize, UiStyle::kPanelDark);
    // Decorative images in this menu give up the pointer, so that a tap on them can get to the
    // backdrop behind and through it to the track.
    block.setRaycastTarget(false);
    AnchorTop(block.rectTransform(), kPlayerBlockSize, kPlayerBlockTop);
    panel.m_playerContainerMoveAndFade =
        &ScreenParts::MakeMoveAndFade(block.gameObject(), {0, kBlockHideRise});

    Engine::Image& avatar = style.AddImage(world, block.transform(), "PlayerAvatar", "circle",
                                           {kAvatarSide, kAvatarSide}, UiStyle::kAccent);
    avatar.setRaycastTarget(false);
    avatar.rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
    // The anchor is the block's left edge and the position is the avatar's centre: 25 + 70 = 95.
    // That leaves 25 on the left, the same as above and below ((190 - 140) / 2).
    avatar.rectTransform().setAnchoredPosition({25 + kAvatarSide * 0.5f, 0});
    style
        .AddImage(world, avatar.transform(), "PlayerAvatarIcon", MenuArt::kPlayerIcon, {100, 100},
                  UiStyle::kText)
        .setRaycastTarget(false);

    Engine::Text& name = UiStyle::AddLabel(world, block.transform(), "PlayerName", "PLAYER", 72,
                                           Engine::TextAnchor::MiddleLeft);
    // The text starts at 195, 30 past the avatar's right edge at 165. In the block's height of 190
    // the name takes 80 to 178 and the rank 14 to 80, so the two meet without overlapping.
    name.rectTransform().setOffsets({kAvatarSide + 55, 80}, {-30, -12});
    // A long name shrinks to fit, from 72 down to 32.
    name.setBestFit(true, 32, 72);
    Engine::Text& rank = UiStyle::AddLabel(world, block.transform(), "PlayerRank", "RANK 1", 54,
                                           Engine::TextAnchor::MiddleLeft, UiStyle::kCoin);
    rank.rectTransform().setOffsets({kAvatarSide + 55, 14}, {-30, -110});
    rank.setBestFit(true, 28, 54);
    panel.m_playerNameText = &name;
    panel.m_playerRankText = &rank;
}

// The strip's units are small, so the slices of a sprite need the pixel multiplier to keep their
// borders in proportion. Callers that want a whole picture or icon set the type back to Simple
// afterwards.
Engine::Image& AddStripImage(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                             const std::string& name, std::string_view sprite, Vector2 size, Color color) {
    Engine::Image& image = style.AddImage(world, parent, name, sprite, size, color);
    image.setType(Engine::Image::Type::Sliced);
    image.setPixelsPerUnitMultiplier(kStripBorderScale);
    image.setRaycastTarget(false);
    return image;
}

// `index` is both part of the object's name and the position in the progression's preview array: 0
// for the disc left of the slots, 1 for the one right of them. Both start with the first world
// picture; the progression keeps the image to change it.
void BuildWorldPreview(Engine::World& world, const UiStyle& style, Engine::Transform& strip, int index,
                       Color color, LevelProgressionContainer& progression) {
    const std::string name = "WorldPreview" + std::to_string(index);
    Engine::Image& disc =
        AddStripImage(world, style, strip, name, "circle", {kPreviewSide, kPreviewSide}, color);
    // The strip's layout group controls widths, so the disc has to state its own here.
    disc.gameObject().AddComponent<Engine::LayoutElement>().preferredWidth = kPreviewSide;
    Engine::Image& picture =
        AddStripImage(world, style, disc.transform(), name + "Picture", MenuArt::kWorldPictures[0],
                      {kPictureSide, kPictureSide}, UiStyle::kText);
    picture.setType(Engine::Image::Type::Simple);
    progression.m_worldPreviewImgArray[static_cast<std::size_t>(index)] = &picture;
}

// Appends one entry to each of the progression's slot arrays. These run in parallel, so slots must
// be built in rising order for index i to mean slot i in all of them.
void BuildLevelSlot(Engine::World& world, const UiStyle& style, Engine::Transform& strip, int slot,
                    LevelProgressionContainer& progression) {
    const bool bonus = slot == kBonusSlot;
    const float width =
        bonus ? LevelProgressionContainer::kBonusSlotWidth : LevelProgressionContainer::kSlotWidth;
    const std::string name = "LevelSlot" + std::to_string(slot);
    Engine::Image& stroke =
        AddStripImage(world, style, strip, name, "circle", {width, kSlotHeight}, kSlotOutline);
    // The layout group sets the width from preferredWidth but leaves the height to the image. The
    // element is kept by the progression, next to the images it belongs to.
    auto& layout = stroke.gameObject().AddComponent<Engine::LayoutElement>();
    layout.preferredWidth = width;
    // The fill keeps the shape of its slot: the bonus slot is the long one.
    Engine::Image& fill = AddStripImage(world, style, stroke.transform(), name + "Fill",
                                        bonus ? "pill" : "circle", {width, kSlotHeight}, kFillColors[3]);
    // Stretched over the stroke and then pulled in by 4 on each side, the fill is 22 high in a
    // slot of 30, and the stroke behind it shows as a ring.
    fill.rectTransform().Stretch();
    fill.rectTransform().setOffsets({kSlotRing, kSlotRing}, {-kSlotRing, -kSlotRing});
    // Made for ordinary slots too, so the icon array stays in step with the others.
    Engine::Image& star = AddStripImage(world, style, stroke.transform(), name + "BonusIcon", "icon_star",
                                        {24, 24}, UiStyle::kCoin);
    star.setType(Engine::Image::Type::Simple);
    progression.m_levelLayoutElementArray.push_back(&layout);
    progression.m_strokeImgArray.push_back(&stroke);
    progression.m_fillImgArray.push_back(&fill);
    progression.m_bonusIconGOArray.push_back(&star.gameObject());
    // The new entry is filled through this reference before another slot is appended, which could
    // move the entries.
    auto& stars = progression.m_slotStarImgArray.emplace_back();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Engine::Image& earned =
            AddStripImage(world, style, stroke.transform(), name + "Star" + std::to_string(i), "icon_star",
                          {kSlotStarSide, kSlotStarSide}, UiStyle::kCoin);
        earned.setType(Engine::Image::Type::Simple);
        // Subtracting 1 centres a row of three: x is -10, 0 and 10. The y of -15 - 6 = -21 puts
        // the star's upper edge 1 unit under the slot.
        earned.rectTransform().setAnchoredPosition(
            {(static_cast<float>(i) - 1.f) * kSlotStarSide, -kSlotHeight * 0.5f - kSlotStarSide * 0.6f});
        stars[i] = &earned;
    }
}

// Configures the progression first, then adds the children from left to right, because the layout
// group places them in the order they were created: world, four slots, next world.
LevelProgressionContainer& BuildWorldStrip(Engine::World& world, const UiStyle& style,
                                           Engine::Transform& parent) {
    Engine::GameObject& object = UiStyle::AddElement(world, parent, "WorldStrip", kStripSize);
    // Scaling the parent lets the layout and the progression work in strip units throughout, with
    // no conversion for single children.
    object.transform().setLocalScale(Engine::Vector3(kStripScale, kStripScale, 1));
    auto& layout = object.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.setSpacing(kStripSpacing);
    layout.setChildAlignment(Engine::TextAnchor::MiddleCenter);
    // Widths come from the layout elements, heights stay as built. Without forced expansion the
    // children keep those widths and sit centred as a group instead of spreading over the strip.
    layout.setChildControl(true, false);
    layout.setChildForceExpand(false, false);
    auto& progression = object.AddComponent<LevelProgressionContainer>();
    progression.m_fillColors = kFillColors;
    progression.m_strokeSpriteArray = {style.Sprite("circle"), style.Sprite("pill")};
    // Keeps the order of MenuArt's list, so a position in one is the same picture in the other.
    for (std::string_view picture : MenuArt::kWorldPictures)
        progression.m_worldPreviewSpriteArray.push_back(style.Sprite(picture));
    progression.m_starEarnedColor = UiStyle::kCoin;
    progression.m_starMissedColor = kSlotStarMissed;
    progression.m_levelCountPerWorld = kSlotCount;
    progression.m_bonusLevelIndex = kBonusSlot;
    BuildWorldPreview(world, style, object.transform(), 0, UiStyle::kAccent, progression);
    for (int slot = 0; slot < kSlotCount; ++slot)
        BuildLevelSlot(world, style, object.transform(), slot, progression);
    BuildWorldPreview(world, style, object.transform(), 1, kNextWorld, progression);
    return progression;
}

// Draws each key twice, a dim shadow with the coloured key exactly on top. Only the coloured ones
// go to the panel, in order from the left, so hiding one uncovers its shadow.
void BuildKeyRow(Engine::World& world, const UiStyle& style, Engine::Transform& parent, MainPanel& panel) {
    Engine::Image& row = style.AddImage(world, parent, "KeyRow", "pill", kKeyRowSize, UiStyle::kPanelDark);
    row.setRaycastTarget(false);
    row.rectTransform().setAnchors({0.5f, 0}, {0.5f, 0});
    row.rectTransform().setAnchoredPosition({0, kKeyRowSize.y * 0.5f});
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        Engine::Image& missing = style.AddImage(world, row.transform(), "KeySlot" + index, "icon_key",
                                                {kKeySide, kKeySide}, kKeyMissing);
        missing.setRaycastTarget(false);
        // Gives -150, 0 and 150. Keys of 120 leave gaps of 30 and take 420 of the row's 520.
        missing.rectTransform().setAnchoredPosition({(i - 1) * kKeyGap, 0});
        Engine::Image& held = style.AddImage(world, missing.transform(), "Key" + index, "icon_key",
                                             {kKeySide, kKeySide}, kKeyHeld);
        held.setRaycastTarget(false);
        panel.m_keyImgArray.push_back(&held);
    }
}

// The block is 330 high: the strip's background hangs from its top with 160 and the key row stands
// on its bottom with 150, which leaves 20 between them.
void BuildProgressBlock(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                        MainPanel& panel) {
    Engine::GameObject& block =
        UiStyle::AddElement(world, parent, "LevelProgressionContainer", kProgressBlockSize);
    AnchorTop(*Engine::RectTransform::Of(block), kProgressBlockSize, kProgressBlockTop);
    panel.m_levelProgressionContainerMoveAndFade = &ScreenParts::MakeMoveAndFade(block, {0, kBlockHideRise});
    Engine::Image& background = style.AddImage(world, block.transform(), "WorldStripBackground", "pill",
                                               kStripBackgroundSize, UiStyle::kPanelDark);
    background.setRaycastTarget(false);
    background.rectTransform().setAnchors({0.5f, 1}, {0.5f, 1});
    background.rectTransform().setAnchoredPosition({0, -kStripBackgroundSize.y * 0.5f});
    panel.m_levelProgressionContainer = &BuildWorldStrip(world, style, background.transform());
    BuildKeyRow(world, style, block.transform(), panel);
}

// Hands the badge and its text to the shop button's notification fields and leaves the badge
// switched off, so the menu starts without a mark.
void BuildShopBadge(Engine::World& world, const UiStyle& style, UI::PushButton& shop) {
    Engine::Image& badge = style.AddImage(world, shop.transform(), "ShopNotification", "circle",
                                          {kBadgeSide, kBadgeSide}, UiStyle::kWarning);
    badge.setRaycastTarget(false);
    // An offset of 72 each way from the button's middle. With its radius of 38 the badge reaches
    // 110, so it overlaps the corner and sticks out 20 past the edge at 90.
    badge.rectTransform().setAnchoredPosition({kSideButtonSide * 0.4f, kSideButtonSide * 0.4f});
    Engine::Text& mark = UiStyle::AddLabel(world, badge.transform(), "ShopNotificationText", "!", 56,
                                           Engine::TextAnchor::MiddleCenter);
    shop.m_useNotification = true;
    shop.m_notificationParent = &badge.gameObject();
    shop.m_notificationText = &mark;
    badge.gameObject().SetActive(false);
}

// Returns the mover of the whole row, so the three buttons slide out together. It is set up by
// hand with a rectangle and an offset only, unlike the two upper blocks, which go through
// MakeMoveAndFade.
UI::MoveAndFadeRect& BuildButtonRow(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                                    MainPanel& panel) {
    Engine::GameObject& row = UiStyle::AddElement(world, parent, "MainMenuButtons", kButtonRowSize);
    Engine::RectTransform& rect = *Engine::RectTransform::Of(row);
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    // Measured to the row's centre: 40 + 130 = 170 above the bottom edge.
    rect.setAnchoredPosition({0, kButtonRowBottom + kButtonRowSize.y * 0.5f});
    auto& slide = row.AddComponent<UI::MoveAndFadeRect>();
    slide.m_rectTfm = &rect;
    slide.m_HideOffset = {0, -kButtonRowHideDrop};

    // Given both a word and an icon, which the front() calls below rely on: they need at least one
    // entry in m_texts and m_icons.
    UI::PushButton& start = style.AddButton(world, row.transform(), "StartButton", "PLAY", "icon_play",
                                            kStartButtonSize, UiStyle::kConfirm);
    start.m_isBouncing = true;
    // The arrow and the word read as one group with a gap between them, rather than the arrow touching it.
    start.m_icons.front()->rectTransform().setAnchoredPosition({kStartIconCentreX, 0});
    start.m_texts.front()->rectTransform().setOffsets({kStartLabelInsetLeft, 0}, {-kStartLabelInsetRight, 0});
    UI::PushButton& shop = style.AddButton(world, row.transform(), "ShopButton", "", MenuArt::kShopIcon,
                                           {kSideButtonSide, kSideButtonSide}, UiStyle::kAccent);
    shop.rectangle().setAnchoredPosition({-kSideButtonShift, 0});
    BuildShopBadge(world, style, shop);
    UI::PushButton& settings = style.AddButton(world, row.transform(), "SettingsButton", "", "icon_gear",
                                               {kSideButtonSide, kSideButtonSide}, UiStyle::kAccent);
    settings.rectangle().setAnchoredPosition({kSideButtonShift, 0});
    panel.m_startBtn = &start;
    panel.m_shopBtn = &shop;
    panel.m_settingsBtn = &settings;
    return slide;
}

} // namespace

// Needs the style with its atlas, the panel layer and the manager of `ui` to be in place already.
MainPanel& BuildMainPanel(Engine::World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    // Has to precede the blocks below, which ask the style for MenuArt's player icon, shop icon
    // and world pictures by name.
    MenuArt::AddTo(*style.atlas());
    Engine::GameObject& object = world.CreateGameObject("MainPanel", ui.panelLayer);
    Engine::RectTransform::Ensure(object).Stretch();
    auto& panel = object.AddComponent<MainPanel>();

    Engine::RectTransform& backdrop = AddStretched(world, object.transform(), "MainPanelBackdrop");
    auto& modal = backdrop.gameObject().AddComponent<Engine::Image>();
    modal.setSprite(style.Sprite("white"));
    // At an alpha of 0.35 the track stays visible behind the menu.
    modal.setColor(kMenuBackdrop);
    panel.m_modalImg = &modal;
    // The upgrader on the track behind the menu is tapped through the backdrop.
    backdrop.gameObject().AddComponent<InputControllers::TapThrough>();

    Engine::RectTransform& content = AddStretched(world, object.transform(), "MainPanelContent");
    // The group sits on the content and not on the panel object, so fading it leaves the backdrop
    // and the blocker as they are.
    panel.m_containerFadeCanvasGroup = &content.gameObject().AddComponent<Engine::CanvasGroup>();
    BuildPlayerBlock(world, style, content, panel);
    BuildProgressBlock(world, style, content, panel);
    // Holds the button row alone; the two upper blocks have movers in fields of their own.
    panel.m_containerMoveArray = {&BuildButtonRow(world, style, content, panel)};

    // Over everything, and up from the start: the menu takes taps once it has finished showing.
    Engine::RectTransform& blocker = AddStretched(world, object.transform(), "MainPanelBlocker");
    // A clear colour keeps the blocker invisible while its Image still covers the screen for the
    // pointer.
    blocker.gameObject().AddComponent<Engine::Image>().setColor(Color::Clear());
    panel.m_blockClickGO = &blocker.gameObject();

    ui.manager->m_panels.push_back(&panel);
    return panel;
}

// Goes through the manager's list and sets the area on each MainPanel in it. Panels of another
// type and empty entries give a null cast and are passed over; if no main panel has been built
// yet, nothing is connected.
void ConnectMainPanelSlideArea(const UiRoot& ui, InputControllers::SlideArea& area) {
    // The scene may still be in its creation batch, so the manager has not registered its panels yet.
    for (const Engine::Ref<UI::AUIPanel>& entry : ui.manager->m_panels)
        if (auto* panel = dynamic_cast<MainPanel*>(entry.get())) panel->m_slideArea = &area;
}

} // namespace Kestro::Content
