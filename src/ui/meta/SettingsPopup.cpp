/*
 * Ties the settings controls to the saved data. A switch tap flips the stored value and then
 * redraws label and icon from it, so the display follows the data and not the tap. A name passes
 * through EditName as it changes and through SetName when the edit ends, where it is trimmed,
 * stored and shown again. The rate, about and reset buttons ask the manager for the next popup
 * before closing this one, and the way to the rating popup can keep the dim up through the hide.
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
#include "ui/meta/AboutPopup.h"
#include "ui/meta/MainPanel.h"
#include "ui/meta/RatingPopup.h"
#include "ui/meta/ResetProgressPopup.h"

#include <utility>

namespace Kestro::Scene::MainScene::UI {

using Kestro::UI::PushButton;

namespace {

// "<name>: ON" or "<name>: OFF" on the label, and the icon of that state.
void ShowSwitch(Engine::Text* text, Engine::Image* image, const std::string& name, bool on,
                const std::shared_ptr<const Engine::Sprite>& onSprite,
                const std::shared_ptr<const Engine::Sprite>& offSprite) {
    if (text) text->setText(name + ": " + (on ? "ON" : "OFF"));
    if (image) image->setSprite(on ? onSprite : offSprite);
}

} // namespace

void SettingsPopup::OnCreate() {
    AClosablePopup::OnCreate();
    if (Engine::InputField* field = m_inputNameField.get()) {
        // The field holds no more than the saved name may.
        field->setCharacterLimit(static_cast<int>(kPlayerNameMaxCharacters));
        Listen(field->onEndEdit, [this](const std::string& text) {
            SetName(text);
            BounceOnSetNameEnd();
        });
        Listen(field->onValueChanged, [this](const std::string& text) { EditName(text); });
    }
    Listen(m_inputNameBtn, [this] { OnClickInput(); });
    Listen(m_vibrationBtn, [this] { OnClickVibration(); });
    Listen(m_sound.button, [this] { OnClickSound(); });
    Listen(m_music.button, [this] { OnClickMusic(); });
    Listen(m_rateBtn, [this] { OnClickRate(); });
    Listen(m_aboutBtn, [this] { CloseAndOpen<AboutPopup>(); });
    Listen(m_resetBtn, [this] { CloseAndOpen<ResetProgressPopup>(); });
}

void SettingsPopup::OnEnable() {
    AClosablePopup::OnEnable();
    SetupVibrationText();
    SetupSoundText();
    SetupMusicText();
    // A bounce cut short by the last hide could leave the button at a partial scale, so the tween
    // is dropped and the scale put back to 1.
    m_tweens.Kill("nameBounce");
    if (PushButton* button = m_inputNameBtn.get()) button->transform().setLocalScale(Engine::Vector3(1));
    // Called for its other effects: the field text, the white colour and the main panel's player
    // infos are brought up to date.
    SetName(gameData().playerName());
}

void SettingsPopup::HideKeepingTheDim() {
    for (const Engine::Ref<Kestro::UI::MoveAndFadeRect>& container : m_containers)
        if (container && container != m_dimContainer) container->SetVisible(false, false);
}

// The instant argument has no effect here: the containers go with false and the hide duration is
// waited in full.
Engine::Routine SettingsPopup::HidePopupCR(float delay, bool) {
    // A name still being typed is kept, however the popup is left (the back key included).
    if (Engine::InputField* field = m_inputNameField.get(); field && field->isFocused())
        field->DeactivateInputField();
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    // Read and cleared in one step, so a later hide starts from false unless OnClickRate sets the
    // flag again.
    const bool keepTheDim = std::exchange(m_handsTheDimOver, false);
    if (keepTheDim)
        HideKeepingTheDim();
    else
        SetContainersVisible(false, false);
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    // The dim stayed up while the other containers went, and is dropped only now, as the popup
    // finishes.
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
    // A saved volume of 0.4 becomes 0 on the first tap and 1 on the second; the 0.4 itself is not
    // remembered.
    datas.setMusicVolume(datas.musicVolume() > 0 ? 0.f : 1.f);
    SetupMusicText();
}

void SettingsPopup::OnClickRate() {
    // The rating popup waits in the queue and comes once this one has gone.
    if (Kestro::UI::AUIManager* manager = UIManager()) {
        RatingPopup* rating = manager->OpenPopup<RatingPopup>();
        const auto& queue = manager->succesivePopups();
        // Coming straight after this one, it takes the dim over as it is, so the menu never flashes bright.
        if (rating && !isHiding() && !queue.empty() && queue.front().get() == rating) {
            // The two calls belong together: this popup keeps its dim during the hide and the
            // rating popup shows its own at once. If another popup is ahead in the queue, neither
            // happens and both fade as usual.
            m_handsTheDimOver = true;
            rating->OpenOverTheDim();
        }
    }
    OnCloseButtonPressed();
}

// The body can stay in this file because its uses are the two listeners in OnCreate; a use from
// another source file would not link.
template <class Popup> void SettingsPopup::CloseAndOpen() {
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->OpenPopup<Popup>();
    OnCloseButtonPressed();
}

void SettingsPopup::OnClickInput() {
    Engine::InputField* field = m_inputNameField.get();
    if (!field) return;
    Engine::EventSystem::Of(world()).SetSelectedGameObject(&field->gameObject());
    field->ActivateInputField();
    // The old name is cleared for typing. If the edit ends with nothing typed, SetName skips the
    // write and puts the stored name back.
    field->setText("");
    if (Engine::Text* text = field->textComponent()) text->setColor(m_nameColorOnEdit);
}

// The text is replaced without a notification, since a normal set would raise onValueChanged and
// come back here.
void SettingsPopup::EditName(const std::string& text) {
    // Typed in capitals, whatever the keyboard sends.
    if (Engine::InputField* field = m_inputNameField.get())
        field->SetTextWithoutNotify(Engine::Utf8::ToUpper(text));
}

void SettingsPopup::SetName(const std::string& text) {
    // Spaces alone are no name: the stored one stays.
    const std::string_view trimmed = Engine::Utf8::Trim(text);
    GameDatas& datas = gameData();
    // Typing " bob " gives "BOB" here, which is written only if the stored name differs.
    const std::string name = Engine::Utf8::ToUpper(trimmed);
    // The stored name shown again at an opening is not written again.
    if (!trimmed.empty() && name != datas.playerName()) datas.setPlayerName(name);
    // Comes after the write, so the panel can read the new name, and before the field check, so it
    // happens even without a field.
    if (Kestro::UI::AUIManager* manager = UIManager())
        if (MainPanel* panel = manager->GetPanel<MainPanel>()) panel->UpdatePlayerInfos();
    Engine::InputField* field = m_inputNameField.get();
    if (!field) return;
    // Shows what is stored, not what was typed, so a blank edit is replaced by the kept name.
    field->SetTextWithoutNotify(datas.playerName());
    if (Engine::Text* label = field->textComponent()) label->setColor(Engine::Color::White());
}

void SettingsPopup::BounceOnSetNameEnd() {
    // A punch swings around the scale it starts from, so a bounce begun in the middle of another
    // would settle at the wrong size without the kill and the reset to 1.
    m_tweens.Kill("nameBounce");
    PushButton* button = m_inputNameBtn.get();
    if (!button) return;
    button->transform().setLocalScale(Engine::Vector3(1));
    m_tweens.Play("nameBounce", Engine::Tweens::PunchScale(button->transform(), Engine::Vector3(kNameBounce),
                                                           kNameBounceSeconds, 10, 0.5f));
}

} // namespace Kestro::Scene::MainScene::UI
