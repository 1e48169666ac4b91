/*
 * Builds the shop screen as a tree of UI objects and gives the panel pointers to the pieces it
 * works with. BuildShopPanel adds the shop art to the atlas first, then creates the backdrop,
 * preview, body, bottom bar and tap blocker in that order, because later siblings draw over
 * earlier ones. The functions for the parts write straight into the panel's fields. Tabs, item
 * buttons and page points are only stored as templates: functions that share ownership of the
 * style and build one object per call, in the world that is current at that moment.
 */
#include "content/screens/ShopBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/art/ShopArt.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/ShopPreviewRig.h"
#include "core/ApplicationManager.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/PagePoint.h"
#include "ui/meta/PagePointManager.h"
#include "ui/meta/ShopPanel.h"
#include "ui/meta/ShopPreviewContainer.h"
#include "ui/meta/ShopTabBtn.h"
#include "ui/meta/SkinBtn.h"

#include <string>

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Scene::MainScene::UI::PagePoint;
using Scene::MainScene::UI::PagePointManager;
using Scene::MainScene::UI::ShopPanel;
using Scene::MainScene::UI::ShopTabBtn;
using Scene::MainScene::UI::SkinBtn;

// Layout in reference units (1080x1920), from the top edge below the coin bar unless said otherwise.
// Opaque: the menu kept on screen under the shop would otherwise show through as ghosts of its buttons.
constexpr Color kBackdrop{0.05f, 0.13f, 0.28f, 1};
constexpr Color kTabColor{0.12f, 0.28f, 0.55f, 1};
constexpr Color kItemColor{0.93f, 0.97f, 1.0f, 1};
// Translucent, so that the picture of a locked item still shows through its cover.
constexpr Color kVeil{0.05f, 0.12f, 0.26f, 0.55f};
constexpr Color kOwnedGlow{1, 1, 1, 0.45f};
constexpr Color kPointRing{1, 1, 1, 0.3f};
// The blocks are stacked by hand, so a change to one height means moving everything below it. The
// preview ends at 170 + 640 = 810 and the tabs start at 825; the tabs end at 955 and the grid
// starts at 970; the grid ends at 1350 and the page row starts at 1360; that row ends at 1450 and
// the wide row starts at 1465.
constexpr float kPreviewTop = 170;
constexpr float kPreviewSide = 640;
constexpr float kPreviewInset = 18;
// How far the preview shifts up and the bottom bar shifts down. The bar's top edge is 240 above
// the bottom of the screen, so a shift of 320 carries it completely out of view.
constexpr float kHideRise = 320;
constexpr Vector2 kTabBarSize{1000, 130};
constexpr float kTabBarTop = 825;
// Four tabs fit the bar: 4 * 220 + 3 * 24 = 952 of 1000. A fifth would need 1196 and run past both
// ends.
constexpr Vector2 kTabSize{220, 130};
constexpr float kTabSpacing = 24;
constexpr float kTabIconSide = 100;
// Holds two rows of five: 5 * 180 + 4 * 20 = 980 across, and 2 * 180 + 20 = 380 down, which is the
// full height. A third row would run into the page row.
constexpr Vector2 kGridSize{1000, 380};
constexpr float kGridTop = 970;
constexpr float kItemSide = 180;
constexpr float kItemGap = 20;
constexpr int kGridColumns = 5;
constexpr float kItemIconSide = 130;
constexpr float kCoverIconSide = 64;
constexpr Vector2 kPageRowSize{1000, 90};
constexpr float kPageRowTop = 1360;
constexpr Vector2 kArrowSize{110, 90};
constexpr float kArrowShift = 420;
constexpr float kPointSide = 44;
// Leaves 8 units of the ring visible all round the filled dot.
constexpr float kPointInnerSide = 28;
constexpr float kPointSpacing = 16;
constexpr Vector2 kWideRowSize{1000, 160};
constexpr float kWideRowTop = 1465;
// Two of these and one gap take 2 * 480 + 20 = 980, the same width as the five columns of the grid
// above, so the edges of both blocks line up.
constexpr Vector2 kWideItemSize{480, 160};
constexpr Vector2 kBottomBarSize{1000, 200};
constexpr float kBottomBarBottom = 40;
constexpr float kHomeSide = 180;
constexpr Vector2 kUnlockSize{480, 190};
constexpr Vector2 kFreeCoinsSize{240, 170};
constexpr int kUnlockSparks = 12;
// A drag across the preview's width (about three units of the main camera's view) turns the car about
// half a turn.
constexpr float kPreviewDragDegreesPerUnit = 60;

// Hangs a rectangle from the middle of its parent's top edge, with top measured downwards to the
// rectangle's upper side. The position is that of the centre, so half the height is added, which
// relies on a centred pivot: the preview with top 170 and height 640 ends up at y = -490.
Engine::RectTransform& AnchorTop(Engine::RectTransform& rect, Vector2 size, float top) {
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setSizeDelta(size);
    rect.setAnchoredPosition({0, -top - size.y * 0.5f});
    return rect;
}

// The element must carry a RectTransform, since the result of the lookup is dereferenced without a
// test.
Engine::RectTransform& AddRect(Engine::World& world, Engine::Transform& parent, const std::string& name,
                               Vector2 size) {
    return *Engine::RectTransform::Of(UiStyle::AddElement(world, parent, name, size));
}

// Fills the parent and follows its size. The zero size given at creation is no more than a
// starting value, as stretching replaces it.
Engine::RectTransform& AddStretched(Engine::World& world, Engine::Transform& parent,
                                    const std::string& name) {
    Engine::RectTransform& rect = AddRect(world, parent, name, {0, 0});
    rect.Stretch();
    return rect;
}

// With a positive grow the picture sticks out of its parent by that much on each side: 6 on an
// item button of 180 gives a frame of 192. The offsets have to be set after stretching, because
// they are measured from the stretched anchors.
Engine::Image& AddStretchedPicture(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                                   const std::string& name, std::string_view sprite, Color color,
                                   float grow = 0) {
    Engine::Image& image = style.AddPicture(world, parent, name, sprite, {0, 0}, color);
    image.rectTransform().Stretch();
    image.rectTransform().setOffsets({-grow, -grow}, {grow, grow});
    return image;
}

// ---- Templates ----

// A cover over a locked item: a veil and the picture of the way it is won, in a corner.
GameObject& AddCover(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                     const std::string& name, std::string_view picture, const std::string& caption = {}) {
    Engine::RectTransform& cover = AddStretched(world, parent, name);
    AddStretchedPicture(world, style, cover, name + "Veil", "panel", kVeil);
    Engine::Image& mark = style.AddPicture(world, cover, name + "Mark", picture,
                                           {kCoverIconSide, kCoverIconSide}, Color::White());
    // Pinned to the lower right corner. The centre sits 32 + 6 = 38 units in from both edges,
    // which leaves a margin of 6 around the picture.
    mark.rectTransform().setAnchors({1, 0}, {1, 0});
    mark.rectTransform().setAnchoredPosition({-kCoverIconSide * 0.5f - 6, kCoverIconSide * 0.5f + 6});
    // The caption is optional; without one no text object is created. It is lowered by 8 to keep
    // it off the button's upper edge.
    if (!caption.empty()) {
        Engine::Text& label = UiStyle::AddLabel(world, cover, name + "Caption", caption, 40,
                                                Engine::TextAnchor::UpperCenter, UiStyle::kCoin);
        label.rectTransform().setOffsets({0, 0}, {0, -8});
    }
    return cover.gameObject();
}

// Prepares one burst of stars that stays idle until something plays it: it neither loops nor
// starts on awake, and its steady emission is zero. Speeds, sizes and the radius are in UI units,
// not world units, hence values in the hundreds.
Engine::ParticleSystem& AddUnlockSparks(Engine::World& world, const UiStyle& style,
                                        Engine::Transform& parent) {
    Engine::RectTransform& rect = AddRect(world, parent, "UnlockSparks", {0, 0});
    auto& system = rect.gameObject().AddComponent<Engine::ParticleSystem>();
    system.main.duration = 0.6f;
    system.main.looping = false;
    system.main.playOnAwake = false;
    system.main.startLifetime = Engine::ParticleRange::Between(0.4f, 0.7f);
    system.main.startSpeed = Engine::ParticleRange::Between(180, 320);
    system.main.startSize = Engine::ParticleRange::Between(24, 40);
    system.main.startColor = UiStyle::kCoin;
    // Equal to the burst's count, so the whole burst fits; raise both together through the
    // constant.
    system.main.maxParticles = kUnlockSparks;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, kUnlockSparks}};
    system.shape.shapeType = Engine::ParticleShapeType::Sphere;
    system.shape.radius = 30;
    system.colorOverLifetime.enabled = true;
    // The alpha stays full for the first half of a particle's life and then falls to zero, so the
    // stars fade out instead of vanishing at once.
    system.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::White(), 1}},
                                           {{1, 0}, {1, 0.5f}, {0, 1}});
    rect.gameObject().AddComponent<Engine::ParticleGraphic>().setSprite(style.Sprite("icon_star"));
    return system;
}

// The template for one item button. The children of the content are created from back to front:
// glow, owned disc, icon, the four covers, selector, sparks. Changing that order changes what
// hides what, for instance a cover's veil has to come after the icon it dims.
GameObject& BuildSkinButton(const std::shared_ptr<UiStyle>& styleHolder) {
    // Looked up on each call, not captured, because the template runs after the builder has
    // returned.
    Engine::World& world = Engine::World::Current();
    const UiStyle& style = *styleHolder;
    GameObject& root = world.CreateGameObject("SkinBtn");
    Engine::RectTransform::Ensure(root).setSizeDelta({kItemSide, kItemSide});
    auto& background = root.AddComponent<Engine::Image>();
    background.setSprite(style.Sprite("panel"));
    background.setType(Engine::Image::Type::Sliced);
    background.setColor(kItemColor);
    auto& push = root.AddComponent<UI::PushButton>();
    push.m_bounceOnClick = true;
    // The press bounce scales the content; the unlock punch scales the whole button.
    Engine::RectTransform& content = AddStretched(world, root.transform(), "Content");
    // Everything visible except the background hangs under this content, so the press animation
    // moves it as one while the root's own scale stays free.
    push.m_animationTransform = &content;
    auto& button = root.AddComponent<SkinBtn>();
    button.m_pushBtn = &push;
    button.m_iconAtlas = style.atlas();

    // Larger than the button, 180 * 1.3 = 234, so it reaches 27 units beyond each side. Being the
    // first child, it lies behind the icon.
    Engine::Image& glow = style.AddPicture(world, content, "UnlockGlow", "icon_star",
                                           {kItemSide * 1.3f, kItemSide * 1.3f}, UiStyle::kCoin);
    button.m_unlockFx = &glow.gameObject();
    button.m_infoContainer = &style
                                  .AddPicture(world, content, "Owned", "circle",
                                              {kItemIconSide + 20, kItemIconSide + 20}, kOwnedGlow)
                                  .gameObject();
    push.m_icons = {
        &style.AddPicture(world, content, "Icon", "white", {kItemIconSide, kItemIconSide}, Color::White())};
    // Each cover is a separate object, so the button can switch them one by one. They are all left
    // active here; a new button shows them until its state is applied.
    button.m_lockContainer = &AddCover(world, style, content, "Lock", "icon_lock");
    button.m_rvCache = &AddCover(world, style, content, "RewardCover", ShopArt::kVideo, "FREE");
    button.m_trophyCache = &AddCover(world, style, content, "TrophyCover", ShopArt::kTrophy);
    button.m_missionContainer = &AddCover(world, style, content, "MissionCover", ShopArt::kMission);

    Engine::RectTransform& selector = AddStretched(world, content, "Selector");
    Engine::Image& frame =
        AddStretchedPicture(world, style, selector, "Frame", "panel_small", UiStyle::kConfirm, 6);
    // Only the border is drawn. With a filled centre the frame would hide the icon, since it comes
    // later in the order.
    frame.setFillCenter(false);
    Engine::Image& check = style.AddPicture(world, selector, "Check", "icon_check",
                                            {kCoverIconSide, kCoverIconSide}, Color::White());
    check.rectTransform().setAnchors({1, 1}, {1, 1});
    // The centre is 64 * 0.4 = 25.6 in from the corner while half the mark is 32, so the mark
    // overhangs the corner by 6.4, about as far as the frame does.
    check.rectTransform().setAnchoredPosition({-kCoverIconSide * 0.4f, -kCoverIconSide * 0.4f});
    button.m_selector = &selector.gameObject();
    button.m_unlockPS = &AddUnlockSparks(world, style, content);
    // The glow is the one part that starts hidden.
    glow.gameObject().SetActive(false);
    return root;
}

// The template for one tab. Unlike an item button it has no content child: the press animation
// scales the root itself, so the background moves along with the icon.
GameObject& BuildTabButton(const std::shared_ptr<UiStyle>& styleHolder) {
    Engine::World& world = Engine::World::Current();
    const UiStyle& style = *styleHolder;
    GameObject& root = world.CreateGameObject("ShopTabBtn");
    Engine::RectTransform::Ensure(root).setSizeDelta(kTabSize);
    auto& background = root.AddComponent<Engine::Image>();
    background.setSprite(style.Sprite("panel"));
    background.setType(Engine::Image::Type::Sliced);
    background.setColor(kTabColor);
    auto& push = root.AddComponent<UI::PushButton>();
    push.m_animationTransform = &root.transform();
    push.m_bounceOnClick = true;
    // The current tab cannot be pressed but must not look greyed out: it looks chosen instead.
    push.colors.disabled = Color::White();
    // Created before the icon so that the icon stays on top of it. It reaches 8 units past the tab
    // on each side, which the spacing of 24 between tabs leaves room for.
    Engine::Image& chosen =
        AddStretchedPicture(world, style, root.transform(), "Chosen", "panel", UiStyle::kAccent, 8);
    push.m_selectedObject = &chosen.gameObject();
    chosen.gameObject().SetActive(false);
    auto& tab = root.AddComponent<ShopTabBtn>();
    tab.m_pushBtn = &push;
    tab.m_iconAtlas = style.atlas();
    tab.m_imgArray = {&style.AddPicture(world, root.transform(), "TabIcon", "white",
                                        {kTabIconSide, kTabIconSide}, Color::White())};
    return root;
}

// The template for one page dot: a faint ring that stays and an inner dot that is scaled to show
// the current page.
GameObject& BuildPagePoint(const std::shared_ptr<UiStyle>& styleHolder) {
    Engine::World& world = Engine::World::Current();
    const UiStyle& style = *styleHolder;
    GameObject& root = world.CreateGameObject("PagePoint");
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(root);
    rect.setSizeDelta({kPointSide, kPointSide});
    auto& ring = root.AddComponent<Engine::Image>();
    ring.setSprite(style.Sprite("circle"));
    ring.setColor(kPointRing);
    // The dots only inform, so they let taps pass through.
    ring.setRaycastTarget(false);
    Engine::Image& inner = style.AddPicture(world, root.transform(), "Inner", "circle",
                                            {kPointInnerSide, kPointInnerSide}, UiStyle::kCoin);
    // Starts at zero scale, so a new point looks empty until its inner part is scaled up.
    inner.transform().setLocalScale(Engine::Vector3(0));
    auto& point = root.AddComponent<PagePoint>();
    point.m_rectangle = &rect;
    point.m_inner = &inner.transform();
    return root;
}

// ---- The panel's parts ----

void BuildPreview(Engine::World& world, const UiStyle& style, Engine::Transform& parent, ShopPanel& panel,
                  const ShopPreviewRig& rig) {
    Engine::Image& frame = style.AddImage(world, parent, "ShopPreviewFrame", "panel",
                                          {kPreviewSide, kPreviewSide}, UiStyle::kPanelDark);
    frame.setRaycastTarget(false);
    AnchorTop(frame.rectTransform(), {kPreviewSide, kPreviewSide}, kPreviewTop);
    Engine::RectTransform& picture = AddRect(world, frame.transform(), "ShopPreview", {0, 0});
    picture.Stretch();
    // The same inset on all four sides leaves a square of 640 - 2 * 18 = 604, matching the square
    // render texture, so the car is not distorted.
    picture.setOffsets({kPreviewInset, kPreviewInset}, {-kPreviewInset, -kPreviewInset});
    auto& image = picture.gameObject().AddComponent<Engine::RawImage>();
    image.setTexture(rig.picture->colorTexture());
    // Frame and picture both ignore pointers, which leaves the drag area as the one part of the
    // preview that receives them.
    image.setRaycastTarget(false);
    panel.m_rawImgTfm = &picture;
    // Over the picture: a drag there turns the car.
    Engine::RectTransform& dragArea = AddStretched(world, picture, "ShopPreviewDrag");
    auto& area = dragArea.gameObject().AddComponent<InputControllers::SlideArea>();
    // Invisible, yet still an active graphic that can be hit; switching the object off instead
    // would end the dragging.
    area.setColor(Color::Clear());
    area.horizontalOnly = false;
    panel.m_slideAreaPreview = &area;
    panel.m_previewRotSensitivity = kPreviewDragDegreesPerUnit;
    // The frame is registered, not the picture, so that border, picture and drag area move and
    // fade together.
    panel.m_containerMoveArray.emplace_back(
        &ScreenParts::MakeMoveAndFade(frame.gameObject(), {0, kHideRise}));
}

void BuildTabBar(Engine::World& world, const UiStyle& style, Engine::Transform& parent, ShopPanel& panel) {
    Engine::RectTransform& bar =
        AnchorTop(AddRect(world, parent, "ShopTabs", kTabBarSize), kTabBarSize, kTabBarTop);
    auto& layout = bar.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout.setSpacing(kTabSpacing);
    layout.setChildAlignment(Engine::TextAnchor::MiddleCenter);
    // Without this the layout would spread the tabs over the whole bar; they are meant to keep
    // their own width and stay centred.
    layout.setChildForceExpand(false, false);
    panel.m_horizontalLayoutGroup = &layout;
    panel.m_tabBtnParent = &bar;
    // A half transparent plate that is not a button: it takes no taps and has none of a tab's
    // components. It sits in the bar with the tabs, so when active it takes up a place in the row
    // like any other.
    Engine::Image& soon =
        style.AddImage(world, bar, "ShopComingSoonTab", "panel", kTabSize, kTabColor.WithAlpha(0.5f));
    soon.setRaycastTarget(false);
    UiStyle::AddLabel(world, soon.transform(), "ShopComingSoonLabel", "SOON", 44,
                      Engine::TextAnchor::MiddleCenter);
    panel.m_comingSoonTab = &soon.gameObject();
    // Tells the panel not to show the plate; set this to true to bring it back.
    panel.m_showComingSoonTab = false;
}

void BuildGrid(Engine::World& world, Engine::Transform& parent, ShopPanel& panel) {
    Engine::RectTransform& grid =
        AnchorTop(AddRect(world, parent, "ShopGrid", kGridSize), kGridSize, kGridTop);
    auto& layout = grid.gameObject().AddComponent<Engine::GridLayoutGroup>();
    layout.setCellSize({kItemSide, kItemSide});
    layout.setSpacing({kItemGap, kItemGap});
    layout.setColumns(kGridColumns);
    // A page that is not full fills from the top, so its first row stays in place whatever the
    // number of items.
    layout.setChildAlignment(Engine::TextAnchor::UpperCenter);
    panel.m_gridSkinBtnParent = &grid;
}

UI::PushButton& AddArrow(Engine::World& world, const UiStyle& style, Engine::Transform& parent,
                         const std::string& name, float x, bool pointsLeft) {
    UI::PushButton& arrow =
        style.AddButton(world, parent, name, "", "icon_arrow", kArrowSize, UiStyle::kAccent);
    arrow.rectangle().setAnchoredPosition({x, 0});
    // Both arrows use the same sprite. Only the icon is mirrored, not the button, so the button's
    // own scale stays positive for its press animation. The tests cover a button that came without
    // an icon.
    if (pointsLeft && !arrow.m_icons.empty() && arrow.m_icons[0])
        arrow.m_icons[0]->transform().setLocalScale({-1, 1, 1});
    return arrow;
}

void BuildPageRow(Engine::World& world, const UiStyle& style, const std::shared_ptr<UiStyle>& styleHolder,
                  Engine::Transform& parent, ShopPanel& panel) {
    Engine::RectTransform& row =
        AnchorTop(AddRect(world, parent, "ShopPageRow", kPageRowSize), kPageRowSize, kPageRowTop);
    panel.m_leftArrowBtn = &AddArrow(world, style, row, "ShopLeftArrow", -kArrowShift, true);
    panel.m_rightArrowBtn = &AddArrow(world, style, row, "ShopRightArrow", kArrowShift, false);
    // The room between the arrows: 2 * 420 - 1.5 * 110 = 675. Each arrow's inner edge is 365 from
    // the middle and this box reaches 337.5, leaving 27.5 on each side. Eleven points fit, 11 * 44
    // + 10 * 16 = 644; a twelfth would make it 704.
    Engine::RectTransform& points =
        AddRect(world, row, "ShopPagePoints", {kArrowShift * 2 - kArrowSize.x * 1.5f, kPointSide});
    auto& layout = points.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout.setSpacing(kPointSpacing);
    layout.setChildAlignment(Engine::TextAnchor::MiddleCenter);
    layout.setChildForceExpand(false, false);
    auto& manager = points.gameObject().AddComponent<PagePointManager>();
    // The function keeps its own copy of the shared pointer. Capturing a reference would leave it
    // dependent on the UI root's member at every later call.
    manager.m_pointTemplate = {"PagePoint",
                               [styleHolder]() -> GameObject& { return BuildPagePoint(styleHolder); }};
    panel.m_pagePointManager = &manager;
}

void BuildWideRow(Engine::World& world, Engine::Transform& parent, ShopPanel& panel) {
    Engine::RectTransform& row =
        AnchorTop(AddRect(world, parent, "ShopWideRow", kWideRowSize), kWideRowSize, kWideRowTop);
    // A separate child holds the buttons, so the panel can hide the whole row through its
    // container while the grid parent remains a plain list of buttons.
    Engine::RectTransform& buttons = AddStretched(world, row, "ShopWideRowButtons");
    auto& layout = buttons.gameObject().AddComponent<Engine::GridLayoutGroup>();
    layout.setCellSize(kWideItemSize);
    layout.setSpacing({kItemGap, 0});
    // Taken from the panel, so that the number of columns cannot drift from the number of items
    // the panel puts on a page.
    layout.setColumns(ShopPanel::kWideRowPerPage);
    layout.setChildAlignment(Engine::TextAnchor::MiddleCenter);
    panel.m_bigSkinBtnLineContainer = &row.gameObject();
    panel.m_RVSkinBtnParent = &buttons;
}

// The random purchase button, assembled by hand on the button's face: the box on the left, the
// caption above and the coin with the price below.
UI::PushButton& BuildUnlockButton(Engine::World& world, const UiStyle& style, Engine::Transform& parent) {
    UI::PushButton& unlock =
        style.AddButton(world, parent, "Shop_UnlockRndBtn", "", "", kUnlockSize, UiStyle::kConfirm);
    unlock.rectangle().setAnchoredPosition({40, 0});
    unlock.m_isBouncing = true;
    // The parts go under the animated transform, not the button's root, so that they bounce with
    // the face. The style's button must have set this pointer, as it is used unchecked.
    Engine::Transform& face = *unlock.m_animationTransform;
    Engine::Image& box =
        style.AddPicture(world, face, "UnlockBox", ShopArt::kMysteryBox, {140, 140}, Color::White());
    box.rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
    box.rectTransform().setAnchoredPosition({95, 0});
    Engine::Text& caption =
        UiStyle::AddLabel(world, face, "UnlockCaption", "UNLOCK", 50, Engine::TextAnchor::MiddleCenter);
    // On a face of 480 by 190 this spans 170 to 460 across and 95 to 175 up, to the right of the
    // box, which ends at 165. The price below spans 15 to 95, so the two lines meet without
    // overlapping.
    caption.rectTransform().setOffsets({170, 95}, {-20, -15});
    Engine::Image& coin = style.AddPicture(world, face, "UnlockCoin", "icon_coin", {64, 64}, Color::White());
    coin.rectTransform().setAnchors({0, 0}, {0, 0});
    coin.rectTransform().setAnchoredPosition({215, 55});
    Engine::Text& price =
        UiStyle::AddLabel(world, face, "UnlockPrice", "0", 62, Engine::TextAnchor::MiddleLeft);
    price.rectTransform().setOffsets({255, 15}, {-20, -95});
    // Only the price is handed over as a text to be changed; the caption keeps its word. The zero
    // is there until a real price is written.
    unlock.m_texts = {&price};
    return unlock;
}

UI::PushButton& BuildFreeCoinsButton(Engine::World& world, const UiStyle& style, Engine::Transform& parent) {
    UI::PushButton& free =
        style.AddButton(world, parent, "ShopFreeMoneyButton", "", "", kFreeCoinsSize, UiStyle::kWarning);
    // Puts the centre at 500 - 120 + 20 = 400, so the button spans 280 to 520. Its left side just
    // touches the unlock button, which ends at 40 + 240 = 280, and it overhangs the bar by 20,
    // still inside the screen's half width of 540.
    free.rectangle().setAnchoredPosition({kBottomBarSize.x * 0.5f - kFreeCoinsSize.x * 0.5f + 20, 0});
    Engine::Transform& face = *free.m_animationTransform;
    Engine::Image& video =
        style.AddPicture(world, face, "FreeCoinsVideo", ShopArt::kVideo, {80, 80}, Color::White());
    video.rectTransform().setAnchoredPosition({0, 32});
    Engine::Image& coin =
        style.AddPicture(world, face, "FreeCoinsCoin", "icon_coin", {50, 50}, Color::White());
    coin.rectTransform().setAnchoredPosition({-60, -45});
    Engine::Text& amount =
        UiStyle::AddLabel(world, face, "FreeCoinsAmount", "0", 50, Engine::TextAnchor::MiddleLeft);
    // Begins at 90, just right of the coin, which ends at 85, and stays in the lower part of the
    // face under the video picture.
    amount.rectTransform().setOffsets({90, 10}, {-10, -110});
    free.m_texts = {&amount};
    return free;
}

void BuildBottomBar(Engine::World& world, const UiStyle& style, Engine::Transform& parent, ShopPanel& panel) {
    Engine::RectTransform& bar = AddRect(world, parent, "ShopBottomBar", kBottomBarSize);
    // Tied to the bottom edge while the other blocks hang from the top, so on a taller screen the
    // gap between them grows and the bar stays within reach of the thumb.
    bar.setAnchors({0.5f, 0}, {0.5f, 0});
    bar.setAnchoredPosition({0, kBottomBarBottom + kBottomBarSize.y * 0.5f});
    UI::PushButton& home = style.AddButton(world, bar, "ShopHomeButton", "", "icon_home",
                                           {kHomeSide, kHomeSide}, UiStyle::kAccent);
    home.rectangle().setAnchoredPosition({-kBottomBarSize.x * 0.5f + kHomeSide * 0.5f, 0});
    panel.m_homeBtn = &home;
    panel.m_randomBuyBtn = &BuildUnlockButton(world, style, bar);
    panel.m_freeMoneyRVBtn = &BuildFreeCoinsButton(world, style, bar);
    // Negative, so the bar leaves downwards while the preview goes up.
    panel.m_containerMoveArray.emplace_back(&ScreenParts::MakeMoveAndFade(bar.gameObject(), {0, -kHideRise}));
}

} // namespace

// Expects the UI root to hold a style, a panel layer and a manager already; style and manager are
// used without a test.
ShopPanel& BuildShopPanel(Engine::World& world, const UiRoot& ui) {
    const std::shared_ptr<UiStyle>& styleHolder = ui.style;
    const UiStyle& style = *styleHolder;
    // Has to come before any picture that asks for a shop sprite by name.
    ShopArt::AddTo(*style.atlas());
    GameObject& object = world.CreateGameObject("ShopPanel", ui.panelLayer);
    Engine::RectTransform::Ensure(object).Stretch();
    auto& panel = object.AddComponent<ShopPanel>();

    // The backdrop takes the taps that would otherwise reach the menu under the shop.
    Engine::RectTransform& backdrop = AddStretched(world, object.transform(), "ShopBackdrop");
    auto& backdropImage = backdrop.gameObject().AddComponent<Engine::Image>();
    backdropImage.setSprite(style.Sprite("white"));
    backdropImage.setColor(kBackdrop);
    // No shift, just the fade: a backdrop that moved would uncover the menu along one edge.
    panel.m_containerMoveArray.emplace_back(&ScreenParts::MakeMoveAndFade(backdrop.gameObject(), {0, 0}));

    // The rig is an object of its own in the world, not a child of the panel, so hiding the panel
    // does not by itself hide the rig; the panel reaches it through the container.
    const ShopPreviewRig rig = BuildShopPreviewRig(world, ApplicationManager::assets());
    panel.m_shopPreviewContainer = rig.container;
    panel.m_equipPS = rig.equipParticles;
    BuildPreview(world, style, object.transform(), panel, rig);

    Engine::RectTransform& body = AddStretched(world, object.transform(), "ShopBody");
    panel.m_containerMoveArray.emplace_back(&ScreenParts::MakeMoveAndFade(body.gameObject(), {0, 0}));
    BuildTabBar(world, style, body, panel);
    BuildGrid(world, body, panel);
    BuildPageRow(world, style, styleHolder, body, panel);
    BuildWideRow(world, body, panel);
    BuildBottomBar(world, style, object.transform(), panel);
    // From here on the panel can create buttons by itself; none exist yet when this function
    // returns.
    panel.m_tabBtnTemplate = {"ShopTabBtn",
                              [styleHolder]() -> GameObject& { return BuildTabButton(styleHolder); }};
    panel.m_skinBtnTemplate = {"SkinBtn",
                               [styleHolder]() -> GameObject& { return BuildSkinButton(styleHolder); }};

    // Over everything, and up from the start: the shop takes taps once it has finished showing.
    Engine::RectTransform& blocker = AddStretched(world, object.transform(), "ShopBlocker");
    blocker.gameObject().AddComponent<Engine::Image>().setColor(Color::Clear());
    panel.m_blockClickGO = &blocker.gameObject();

    // Added last, when all the panel's fields are filled.
    ui.manager->m_panels.push_back(&panel);
    return panel;
}

} // namespace Kestro::Content
