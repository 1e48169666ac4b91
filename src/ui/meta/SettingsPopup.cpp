/*
 * Connects the settings controls to the saved game data. Each switch handler flips the stored
 * value and then redraws its label and icon from that value, so the display follows the data. The
 * name goes through EditName while it is typed and through SetName when editing ends or the popup
 * opens; SetName also refreshes the main panel. Hiding has a second path for the rating popup, in
 * which the dim stays up until the other containers have gone.
 */
#include "ui/meta/SettingsPopup.h"

#include "core/ApplicationServices.h"
#include "data/GameDatas.h"
#include "data/PlayerName.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UnicodeText.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/MainPanel.h"
#include "ui/meta/RatingPopup.h"

#include <utility>

namespace Kestro::Scene::MainScene::UI {

using Kestro::UI::PushButton;

namespace {

// "<name>: ON" or "<name>: OFF" on the label, and the icon of that state.
void ShowSwitch(Engine::Text* text, Engine::Image* image, const std::string& name, bool on,
                const std::shared_ptr<const Engine::Sprite>& onSprite,
                const std::shared_ptr<const Engine::Sprite>& offSprite) {
    // Label and icon are tested separately, so a switch may be authored with only one of them.
    if (text) text->setText(name + ": " + (on ? "ON" : "OFF"));
    if (image) image->setSprite(on ? onSprite : offSprite);
}

Engine::Subscription Subscribe(PushButton* button, std::function<void()> handler) {
    return button ? button->onClick.Add(std::move(handler)) : Engine::Subscription{};
}

} // namespace

void SettingsPopup::OnCreate() {
    AClosablePopup::OnCreate();
    // Each handler captures this Ref and tests it, so a late event on a destroyed popup is
    // ignored.
    const Engine::Ref<SettingsPopup> self(this);
    if (Engine::InputField* field = m_inputNameField.get()) {
        // The field holds no more than the saved name may.
        field->setCharacterLimit(static_cast<int>(kPlayerNameMaxCharacters));
        // The bounce belongs to the end of an edit only, which is why it is here and not in
        // SetName, which OnEnable calls too.
        m_endEditSubscription = field->onEndEdit.Add([self](const std::string& text) {
            if (!self) return;
            self->SetName(text);
            self->BounceOnSetNameEnd();
        });
        m_valueChangedSubscription = field->onValueChanged.Add([self](const std::string& text) {
            if (self) self->EditName(text);
        });
    }
    m_inputClickSubscription = Subscribe(m_inputNameBtn.get(), [self] {
        if (self) self->OnClickInput();
    });
    m_vibrationClickSubscription = Subscribe(m_vibrationBtn.get(), [self] {
        if (self) self->OnClickVibration();
    });
    m_soundClickSubscription = Subscribe(m_sound.button.get(), [self] {
        if (self) self->OnClickSound();
    });
    m_musicClickSubscription = Subscribe(m_music.button.get(), [self] {
        if (self) self->OnClickMusic();
    });
    m_rateClickSubscription = Subscribe(m_rateBtn.get(), [self] {
        if (self) self->OnClickRate();
    });
}

void SettingsPopup::OnEnable() {
    AClosablePopup::OnEnable();
    SetupVibrationText();
    SetupSoundText();
    SetupMusicText();
    // A bounce cut short by the last closing may have left the button at an odd size, so the tween
    // is ended and the scale put back.
    m_buttonBounceTweener.Kill();
    if (PushButton* button = m_inputNameBtn.get()) button->transform().setLocalScale(Engine::Vector3(1));
    // Feeding the stored name back in fills the field, restores its white colour and refreshes the
    // main panel.
    SetName(gameData().playerName());
}

void SettingsPopup::HideKeepingTheDim() {
    for (const Engine::Ref<Kestro::UI::MoveAndFadeRect>& container : m_containers)
        if (container && container != m_dimContainer) container->SetVisible(false, false);
}

// The instant argument is ignored: the containers go with their animation, and the routine waits
// the full hide duration. The dim flag is read after the delay and holds for this one hide.
Engine::Routine SettingsPopup::HidePopupCR(float delay, bool) {
    // A name still being typed is kept, however the popup is left (the back key included).
    if (Engine::InputField* field = m_inputNameField.get(); field && field->isFocused())
        field->DeactivateInputField();
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    // Reading and clearing in one step makes the next hide an ordinary one.
    const bool keepTheDim = std::exchange(m_handsTheDimOver, false);
    if (keepTheDim)
        HideKeepingTheDim();
    else
        SetContainersVisible(false, false);
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    // Dropped without a fade, and before OnHideFinished: the rating popup puts its own dim up at
    // once, so a fade here would show as a change of brightness.
    if (keepTheDim && m_dimContainer) m_dimContainer->SetVisible(false, true);
    OnHideFinished();
}

void SettingsPopup::SetupVibrationText() {
    ShowSwitch(m_vibrationText.get(), m_vibrationImg.get(), "VIBRATIONS", gameData().isVibrationActive(),
               m_vibrationON, m_vibrationOFF);
}

void SettingsPopup::SetupSoundText() {
    ShowSwitch(m_sound.text.get(), m_sound.image.get(), "SOUND", gameData().isSoundActive(), m_sound.on,
               m_sound.off);
}

void SettingsPopup::SetupMusicText() {
    ShowSwitch(m_music.text.get(), m_music.image.get(), "MUSIC", gameData().musicVolume() > 0, m_music.on,
               m_music.off);
}

void SettingsPopup::OnClickVibration() {
    GameDatas& datas = gameData();
    datas.setIsVibrationActive(!datas.isVibrationActive());
    // The platform is told at once, from the value just stored, so the switch takes effect without
    // a restart.
    ApplicationServices::SetHapticsEnabled(datas.isVibrationActive());
    SetupVibrationText();
}

void SettingsPopup::OnClickSound() {
    GameDatas& datas = gameData();
    datas.setIsSoundActive(!datas.isSoundActive());
    SetupSoundText();
}

void SettingsPopup::OnClickMusic() {
    // A switch: any volume above silence reads as on, and switching on gives the full volume back.
    GameDatas& datas = gameData();
    // A volume of 0.4 goes to 0, and the next tap gives 1: the earlier level is not remembered.
    datas.setMusicVolume(datas.musicVolume() > 0 ? 0.f : 1.f);
    SetupMusicText();
}

void SettingsPopup::OnClickRate() {
    // The rating popup waits in the queue and comes once this one has gone.
    if (Kestro::UI::AUIManager* manager = UIManager()) {
        // The dim is handed over only if the rating popup is first in the queue and this popup is
        // not hiding yet. With another popup in between, both keep their normal fades.
        RatingPopup* rating = manager->OpenPopup<RatingPopup>();
        const auto& queue = manager->succesivePopups();
        // Coming straight after this one, it takes the dim over as it is, so the menu never flashes bright.
        if (rating && !isHiding() && !queue.empty() && queue.front().get() == rating) {
            m_handsTheDimOver = true;
            rating->OpenOverTheDim();
        }
    }
    // Comes last, because the hide it starts reads m_handsTheDimOver.
    OnCloseButtonPressed();
}

void SettingsPopup::OnClickInput() {
    Engine::InputField* field = m_inputNameField.get();
    if (!field) return;
    Engine::EventSystem::Of(world()).SetSelectedGameObject(&field->gameObject());
    field->ActivateInputField();
    // The old name is cleared for typing but stays in the saved data; ending the edit with nothing
    // typed brings it back through SetName.
    field->setText("");
    if (Engine::Text* text = field->textComponent()) text->setColor(m_nameColorOnEdit);
}

void SettingsPopup::EditName(const std::string& text) {
    // Typed in capitals, whatever the keyboard sends.
    if (Engine::InputField* field = m_inputNameField.get())
        field->SetTextWithoutNotify(Engine::Utf8::ToUpper(text));
}

// Takes a raw name, stores it if it is usable, then shows whatever is stored. " bob " becomes
// "BOB" and is saved; "   " trims to nothing, so the field goes back to the old name.
void SettingsPopup::SetName(const std::string& text) {
    // Spaces alone are no name: the stored one stays.
    const std::string_view trimmed = Engine::Utf8::Trim(text);
    GameDatas& datas = gameData();
    const std::string name = Engine::Utf8::ToUpper(trimmed);
    // The stored name shown again at an opening is not written again.
    if (!trimmed.empty() && name != datas.playerName()) datas.setPlayerName(name);
    // Looked up on each call, since the popup may run without a manager or a main panel; the name
    // is stored before that, so the panel reads the new one.
    if (Kestro::UI::AUIManager* manager = UIManager())
        if (MainPanel* panel = manager->GetPanel<MainPanel>()) panel->UpdatePlayerInfos();
    Engine::InputField* field = m_inputNameField.get();
    if (!field) return;
    // Read back from the data and not from the argument, so a rejected name disappears from the
    // field.
    field->SetTextWithoutNotify(datas.playerName());
    if (Engine::Text* label = field->textComponent()) label->setColor(Engine::Color::White());
}

void SettingsPopup::BounceOnSetNameEnd() {
    // The running punch is ended and the scale set to 1 first; punching from a half-finished scale
    // would let quick edits change the button's resting size.
    m_buttonBounceTweener.Kill();
    PushButton* button = m_inputNameBtn.get();
    if (!button) return;
    button->transform().setLocalScale(Engine::Vector3(1));
    m_buttonBounceTweener = Engine::Tweens::PunchScale(button->transform(), Engine::Vector3(kNameBounce),
                                                       kNameBounceSeconds, 10, 0.5f);
}

} // namespace Kestro::Scene::MainScene::UI
