/*
 * Builds the settings popup and the two-step rating popup. Both start from AddFrame, which makes a
 * fading backdrop and a rising window; the builder then fills the window with rows or steps,
 * stores pointers to the controls in the popup component, adds the click blocker last and
 * registers the popup with the manager. Icons of the switches and the pencil come from a separate
 * settings atlas, the other sprites from the shared style. The rating popup's object also carries
 * the prompt's display, whose request goes back through the manager to open that same popup.
 */
#include "content/screens/SettingsBuilder.h"

#include "content/UiRoot.h"
#include "content/UiStyle.h"
#include "content/art/SettingsArt.h"
#include "content/screens/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/services/RatingPromptAlert.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/RatingPopup.h"
#include "ui/meta/SettingsPopup.h"

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::World;
using Scene::MainScene::UI::RatingPopup;
using Scene::MainScene::UI::SettingsPopup;

// Layout in reference units (1080x1920), from the middle of the screen, then of the window.
constexpr Vector2 kSettingsWindowSize{900, 1260};
constexpr Vector2 kSettingsWindowCentre{0, 40};
constexpr Vector2 kRowSize{760, 130};
constexpr float kNameCaptionY = 390;
constexpr float kNameRowY = 300;
// The rows from here to the rating row are 130 high and 150 apart, which leaves 20 between them.
// The last row is 110 high and ends at -535, still 95 above the window's lower edge at -630.
// Moving one row means checking its neighbours.
constexpr float kSoundRowY = 120;
constexpr float kMusicRowY = -30;
constexpr float kVibrationRowY = -180;
constexpr float kRateRowY = -330;
constexpr float kLastRowY = -480;
constexpr Vector2 kHalfRowSize{370, 110};
constexpr float kNameFontSize = 64;
constexpr int kNameMinFontSize = 30;
constexpr float kPencilSide = 64;
// Comes to 112. The pencil is centred 64 in from the plate's right edge and reaches 96 in, so the
// name stops 16 short of it.
constexpr float kNameInset = 1.75f * kPencilSide;

constexpr Vector2 kRatingWindowSize{860, 980};
constexpr Vector2 kRatingWindowCentre{0, 60};
constexpr int kStarCount = 5;
constexpr float kStarSide = 110;
constexpr float kStarGap = 130;
// From here down the rating window is stacked by hand: stars 195 to 305, question -35 to 135, main
// answer -215 to -65, decline -375 to -265. A taller question or button eats into gaps of 30 to 60
// units.
constexpr float kStarsY = 250;
constexpr Vector2 kQuestionSize{780, 170};
constexpr float kQuestionY = 50;
constexpr Vector2 kAnswerSize{560, 150};
constexpr float kAnswerY = -140;
constexpr Vector2 kDeclineSize{440, 110};
constexpr float kDeclineY = -320;

// Both popups come up from a little below while the level behind them dims.
constexpr float kWindowRise = 160;
// Shared by both containers, so the dimming and the window's rise take equally long.
constexpr float kContainerSeconds = 0.3f;
constexpr Color kNameEditColor = UiStyle::kCoin;
constexpr Color kPlaceholderColor{1, 1, 1, 0.45f};
constexpr Color kDeclineColor{0.20f, 0.30f, 0.48f, 0.9f};
constexpr Color kStarColor = UiStyle::kCoin;

// A full-screen layer that fades (and slides by `hideOffset`) with its popup.
UI::MoveAndFadeRect& AddContainer(World& world, Engine::Transform& parent, const std::string& name,
                                  Vector2 hideOffset, Engine::Ease ease) {
    UI::MoveAndFadeRect& container = ScreenParts::AddMoveAndFadeLayer(world, parent, name, hideOffset);
    container.m_easeType = ease;
    container.m_duration = kContainerSeconds;
    return container;
}

// What a builder needs from a finished frame. The pointers own nothing; the objects belong to the
// world. The dim container is named apart from the list because the popup takes it in a field of
// its own as well.
struct PopupFrame {
    std::vector<Engine::Ref<UI::MoveAndFadeRect>> containers;
    UI::MoveAndFadeRect* dim = nullptr; // the first of the containers
    Engine::Image* window = nullptr;
};

// Makes the two moving layers of a popup. The dim one is created first so that it lies under the
// window, and has no offset, so it fades in place; sliding it would uncover a strip of the screen.
// The window's layer starts 160 lower and eases with OutBack, which overshoots slightly before it
// settles.
PopupFrame AddFrame(World& world, Engine::Transform& popup, const UiStyle& style, Vector2 size,
                    Vector2 centre, const std::string& title, Color ribbon) {
    UI::MoveAndFadeRect& dim = AddContainer(world, popup, "BackdropFade", {0, 0}, Engine::Ease::Linear);
    ScreenParts::AddBackdrop(world, dim.transform(), style);
    UI::MoveAndFadeRect& rise =
        AddContainer(world, popup, "WindowRise", {0, -kWindowRise}, Engine::Ease::OutBack);
    PopupFrame frame;
    // The window hangs under the rising layer, so everything later added to it moves and fades
    // along.
    frame.window = &ScreenParts::AddWindow(world, rise.transform(), style, size, centre);
    ScreenParts::AddTitleRibbon(world, *frame.window, style, title, ribbon);
    frame.containers = {&dim, &rise};
    frame.dim = &dim;
    return frame;
}

UI::PushButton& AddRow(World& world, Engine::Transform& window, const UiStyle& style, const std::string& name,
                       const std::string& label, std::string_view icon, float y, Color color) {
    UI::PushButton& button = style.AddButton(world, window, name, label, icon, kRowSize, color);
    button.rectangle().setAnchoredPosition({0, y});
    return button;
}

// One of the two buttons side by side on the last row: `side` -1 is the left, 1 the right.
UI::PushButton& AddHalfRow(World& world, Engine::Transform& window, const UiStyle& style,
                           const std::string& name, const std::string& label, float side) {
    UI::PushButton& button =
        style.AddButton(world, window, name, label, "", kHalfRowSize, UiStyle::kPanelDark);
    // Half the width plus 10 puts the centres at -195 and 195. The buttons then cover -380 to -10
    // and 10 to 380: together as wide as a full row of 760, with 20 between them.
    button.rectangle().setAnchoredPosition({side * (kHalfRowSize.x * 0.5f + 10), kLastRowY});
    return button;
}

// A switch row of the popup: its label and icon are the popup's to set.
SettingsPopup::Toggle AddSwitch(World& world, Engine::Transform& window, const UiStyle& style,
                                const Engine::SpriteAtlas& art, const std::string& name,
                                std::string_view onIcon, std::string_view offIcon, float y) {
    // The icon's place is made with a sprite of the shared atlas, then given the switch's own.
    UI::PushButton& button = AddRow(world, window, style, name, " ", "circle", y, UiStyle::kAccent);
    // The label takes the room right of the icon.
    button.m_texts.front()->rectTransform().setOffsets({120, 0}, {-40, 0});
    // front() needs a filled list, so the row has to come with both a label and an icon.
    Engine::Image* icon = button.m_icons.front().get();
    // Begins with the "on" picture; the popup gets both sprites below and can swap them as the
    // setting changes.
    icon->setSprite(art.Get(onIcon));
    // Filled by position, so the order must stay that of Toggle's fields: button, text, image, on,
    // off.
    return {&button, button.m_texts.front().get(), icon, art.Get(onIcon), art.Get(offIcon)};
}

// Used for the typed name and for its placeholder, so both share one size, alignment and inset and
// the text does not jump when typing begins.
Engine::Text& AddNameLabel(World& world, Engine::Transform& parent, const std::string& name,
                           const std::string& text, Color color) {
    Engine::Text& label =
        UiStyle::AddLabel(world, parent, name, text, kNameFontSize, Engine::TextAnchor::MiddleCenter, color);
    // Clear of the pencil on the right, and as far in on the left so the name stays centred.
    label.rectTransform().setOffsets({kNameInset, 0}, {-kNameInset, 0});
    // A long name shrinks from 64 down to 30 to fit the plate.
    label.setBestFit(true, kNameMinFontSize, static_cast<int>(kNameFontSize));
    return label;
}

// The name plate: a button over the field, so a tap anywhere on it starts typing.
void BuildNamePlate(World& world, Engine::Transform& window, const UiStyle& style,
                    const Engine::SpriteAtlas& art, SettingsPopup& popup) {
    Engine::Text& caption = ScreenParts::AddMessage(world, window, "PlayerNameCaption", "YOUR NAME",
                                                    {kRowSize.x, 70}, {0, kNameCaptionY});
    // Smaller than the 50 AddMessage gives, as this is a caption and not a sentence.
    caption.setFontSize(44);
    // The row is made without label or icon, since the pencil and the input field added below fill
    // it.
    UI::PushButton& plate =
        AddRow(world, window, style, "PlayerNameField", "", "", kNameRowY, UiStyle::kPanelDark);
    // No sprite name is given because the pencil is not taken from the shared style; it is set
    // from the settings atlas just after.
    Engine::Image& pencil = style.AddImage(world, plate.transform(), "PlayerNamePencil", "",
                                           {kPencilSide, kPencilSide}, UiStyle::kText.WithAlpha(0.8f));
    pencil.setSprite(art.Get("icon_pencil"));
    // A tap on the pencil has to reach the plate beneath it.
    pencil.setRaycastTarget(false);
    pencil.rectTransform().setAnchoredPosition({kRowSize.x * 0.5f - kPencilSide, 0});
    // Fills the plate, so the insets of the two labels are measured from the plate's own edges.
    GameObject& input = ScreenParts::AddLayer(world, plate.transform(), "PlayerNameInput");
    auto& field = input.AddComponent<Engine::InputField>();
    field.setTextComponent(&AddNameLabel(world, input.transform(), "PlayerNameText", "", UiStyle::kText));
    field.setPlaceholder(&AddNameLabel(world, input.transform(), "PlayerNamePlaceholder", "TYPE YOUR NAME",
                                       kPlaceholderColor));
    // The popup needs both: the plate to notice the tap, the field to take the typing.
    popup.m_inputNameBtn = &plate;
    popup.m_inputNameField = &field;
    popup.m_nameColorOnEdit = kNameEditColor;
}

void BuildSwitches(World& world, Engine::Transform& window, const UiStyle& style,
                   const Engine::SpriteAtlas& art, SettingsPopup& popup) {
    popup.m_sound =
        AddSwitch(world, window, style, art, "SoundButton", "icon_sound_on", "icon_sound_off", kSoundRowY);
    popup.m_music =
        AddSwitch(world, window, style, art, "MusicButton", "icon_music_on", "icon_music_off", kMusicRowY);
    // Built like the other two, but the popup keeps vibration in five separate fields, so the
    // toggle is taken apart below.
    const SettingsPopup::Toggle vibration =
        AddSwitch(world, window, style, art, "VibrationButton", "icon_vibration_on", "icon_vibration_off",
                  kVibrationRowY);
    popup.m_vibrationBtn = vibration.button;
    popup.m_vibrationText = vibration.text;
    popup.m_vibrationImg = vibration.image;
    popup.m_vibrationON = vibration.on;
    popup.m_vibrationOFF = vibration.off;
}

UI::PushButton& AddAnswer(World& world, Engine::Transform& step, const UiStyle& style,
                          const std::string& name, const std::string& label, Vector2 size, float y,
                          Color color) {
    UI::PushButton& button = style.AddButton(world, step, name, label, "", size, color);
    button.rectangle().setAnchoredPosition({0, y});
    return button;
}

// One step of the rating popup: its question and its two answers.
GameObject& BuildStep(World& world, Engine::Transform& window, const std::string& name,
                      const std::string& question) {
    // Makes just the question; BuildRatingPopup adds the two answers to the returned layer. Both
    // steps fill the same window and use the same positions, so they would overlap if shown
    // together.
    GameObject& step = ScreenParts::AddLayer(world, window, name);
    ScreenParts::AddMessage(world, step.transform(), name + "Question", question, kQuestionSize,
                            {0, kQuestionY});
    return step;
}

GameObject& BuildStars(World& world, Engine::Transform& window, const UiStyle& style) {
    // The stars share one parent so that the popup can handle the row as a single object.
    GameObject& row = ScreenParts::AddLayer(world, window, "RatingStars");
    for (int i = 0; i < kStarCount; ++i) {
        Engine::Image& star = style.AddImage(world, row.transform(), "RatingStar" + std::to_string(i),
                                             "icon_star", {kStarSide, kStarSide}, kStarColor);
        star.setRaycastTarget(false);
        // Centres the row on zero: with five stars the middle index is 2, so star 0 lands at -260,
        // star 2 at 0 and star 4 at 260. An even count would work too, with the middle falling
        // between two stars.
        const float x = (static_cast<float>(i) - (kStarCount - 1) * 0.5f) * kStarGap;
        star.rectTransform().setAnchoredPosition({x, kStarsY});
    }
    return row;
}

// Snow glints drifting up from the stars while the player is asked.
Engine::ParticleSystem& BuildLikeParticles(World& world, Engine::Transform& window, const UiStyle& style) {
    GameObject& object = UiStyle::AddElement(world, window, "LikeParticles", {0, 0});
    Engine::RectTransform::Of(object)->setAnchoredPosition({0, kStarsY});
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.main.duration = 2;
    system.main.looping = true;
    // Nothing is emitted until the system is started; the popup receives it in m_likeParticles.
    system.main.playOnAwake = false;
    system.main.startLifetime = Engine::ParticleRange::Between(0.8f, 1.4f);
    // Together with the lifetimes this gives a path of 48 (60 * 0.8) to 224 (160 * 1.4) units.
    system.main.startSpeed = Engine::ParticleRange::Between(60, 160);
    system.main.startSize = Engine::ParticleRange::Between(18, 34);
    system.main.startColor = Color::White();
    // Leaves room to spare: 14 a second living at most 1.4 seconds makes about 20 at once. Raising
    // the rate or the lifetime much further would run into this cap.
    system.main.maxParticles = 40;
    system.emission.rateOverTime = 14;
    system.shape.shapeType = Engine::ParticleShapeType::Box;
    // The box is 650 wide and 110 high, just past the 630 the stars take up, so glints rise along
    // the whole row.
    system.shape.boxSize = {kStarGap * kStarCount, kStarSide, 1};
    system.colorOverLifetime.enabled = true;
    // The colour stays white and only the alpha changes: from 0 to full at 30% of the life, then
    // back to 0 at its end, so glints neither pop in nor vanish abruptly.
    system.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::White(), 1}},
                                           {{0, 0}, {1, 0.3f}, {0, 1}});
    object.AddComponent<Engine::ParticleGraphic>().setSprite(style.Sprite("icon_star"));
    return system;
}

} // namespace

SettingsPopup& BuildSettingsPopup(World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    // Held here for the whole build; the helpers only borrow it by reference.
    const std::shared_ptr<Engine::SpriteAtlas> art = MakeSettingsArt();
    GameObject& object = ScreenParts::AddLayer(world, *ui.popupLayer, "SettingsPopup");
    auto& popup = object.AddComponent<SettingsPopup>();
    const PopupFrame frame = AddFrame(world, object.transform(), style, kSettingsWindowSize,
                                      kSettingsWindowCentre, "SETTINGS", UiStyle::kAccent);
    Engine::Transform& window = frame.window->transform();
    BuildNamePlate(world, window, style, *art, popup);
    BuildSwitches(world, window, style, *art, popup);
    popup.m_rateBtn =
        &AddRow(world, window, style, "RateButton", "RATE US", "icon_star", kRateRowY, UiStyle::kConfirm);
    popup.m_aboutBtn = &AddHalfRow(world, window, style, "AboutButton", "ABOUT", -1);
    popup.m_resetBtn = &AddHalfRow(world, window, style, "ResetProgressButton", "RESET", 1);
    popup.m_closeButton =
        &ScreenParts::AddCornerCloseButton(world, *frame.window, style, "SettingsCloseButton");
    // The popup gets its own copy of the list, so the local frame may go when the function
    // returns.
    popup.m_containers = frame.containers;
    popup.m_dimContainer = frame.dim;
    // Placed under the popup's object and not the window, so it covers the full screen and stays
    // put while the window rises.
    popup.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);
    ui.manager->m_popups.emplace_back(&popup);
    return popup;
}

RatingPopup& BuildRatingPopup(World& world, const UiRoot& ui) {
    const UiStyle& style = *ui.style;
    GameObject& object = ScreenParts::AddLayer(world, *ui.popupLayer, "RatingPopup");
    auto& popup = object.AddComponent<RatingPopup>();
    const PopupFrame frame = AddFrame(world, object.transform(), style, kRatingWindowSize,
                                      kRatingWindowCentre, "RATE US", kStarColor);
    Engine::Transform& window = frame.window->transform();
    // Stars and glints are children of the window, not of a step, so switching from one step to
    // the other leaves them alone.
    popup.m_topLayout = &BuildStars(world, window, style);
    popup.m_likeParticles = &BuildLikeParticles(world, window, style);

    // The first step asks for an opinion; the second, built below, asks for the store rating. Each
    // layer is passed to the popup along with its own pair of buttons.
    GameObject& like = BuildStep(world, window, "LikeStep", "Do you like the game?");
    popup.m_yesLikeButton = &AddAnswer(world, like.transform(), style, "LikeYesButton", "YES!", kAnswerSize,
                                       kAnswerY, UiStyle::kConfirm);
    popup.m_noLikeButton = &AddAnswer(world, like.transform(), style, "LikeNoButton", "NOT REALLY",
                                      kDeclineSize, kDeclineY, kDeclineColor);
    popup.m_likeLayout = &like;

    GameObject& rate =
        BuildStep(world, window, "RateStep", "Glad you like it! Would you rate it in the store?");
    popup.m_yesRateButton = &AddAnswer(world, rate.transform(), style, "RateYesButton", "RATE NOW",
                                       kAnswerSize, kAnswerY, UiStyle::kConfirm);
    popup.m_noRateButton = &AddAnswer(world, rate.transform(), style, "RateLaterButton", "LATER",
                                      kDeclineSize, kDeclineY, kDeclineColor);
    popup.m_rateLayout = &rate;

    // Sits on the popup's own object, so the display and the popup it opens share one lifetime.
    auto& alert = object.AddComponent<Engine::RatingPromptAlert>();
    popup.m_alert = &alert;
    // The prompt asks through its display, which opens the popup (queued behind one already open).
    alert.showRequested.AddUnowned([manager = Engine::Ref<UI::MainSceneUIManager>(ui.manager)] {
        // The callback is added without an owner, so it tests its reference first; without a
        // manager the request does nothing.
        if (manager) manager->OpenPopup<RatingPopup>();
    });
    popup.m_containers = frame.containers;
    popup.m_dimContainer = frame.dim;
    popup.m_blockClickGO = &ScreenParts::AddClickBlocker(world, object.transform(), style);
    // The request above names the popup by type alone, so this instance has to be among the
    // manager's popups.
    ui.manager->m_popups.emplace_back(&popup);
    return popup;
}

} // namespace Kestro::Content
