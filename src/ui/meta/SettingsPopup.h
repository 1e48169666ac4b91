#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ui/framework/AClosablePopup.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class InputField;
struct Sprite;
class Text;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

// Sound, music and vibration switches, the player name and the rating prompt.
class SettingsPopup : public Kestro::UI::AClosablePopup {
public:
    static constexpr float kNameBounce = 0.1f;
    static constexpr float kNameBounceSeconds = 0.3f;

    // A switch of the popup: its button, its label and the icon of each state.
    struct Toggle {
        Engine::Ref<Kestro::UI::PushButton> button;
        Engine::Ref<Engine::Text> text;
        Engine::Ref<Engine::Image> image;
        std::shared_ptr<const Engine::Sprite> on;
        std::shared_ptr<const Engine::Sprite> off;
    };

    // Authored.
    Engine::Ref<Kestro::UI::PushButton> m_vibrationBtn;
    Engine::Ref<Engine::Text> m_vibrationText;
    Engine::Ref<Engine::Image> m_vibrationImg;
    std::shared_ptr<const Engine::Sprite> m_vibrationON;
    std::shared_ptr<const Engine::Sprite> m_vibrationOFF;
    Engine::Ref<Kestro::UI::PushButton> m_inputNameBtn;
    Engine::Ref<Engine::InputField> m_inputNameField;
    Engine::Color m_nameColorOnEdit{1, 0.8f, 0.2f, 1};
    Toggle m_sound;
    Toggle m_music;
    Engine::Ref<Kestro::UI::PushButton> m_rateBtn;
    Engine::Ref<Kestro::UI::PushButton> m_aboutBtn;
    Engine::Ref<Kestro::UI::PushButton> m_resetBtn;

    void OnCreate() override;
    void OnEnable() override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void SetupVibrationText();
    void SetupSoundText();
    void SetupMusicText();
    void OnClickVibration();
    void OnClickSound();
    void OnClickMusic();
    void OnClickRate();
    // The popup of that class comes once this one has gone.
    template <class Popup> void CloseAndOpen();
    void OnClickInput();
    void EditName(const std::string& text);
    void SetName(const std::string& text);
    void BounceOnSetNameEnd();
    // Every container but the dim one goes; the dim one is dropped at once as the popup leaves.
    void HideKeepingTheDim();

    bool m_handsTheDimOver = false; // this hide leaves the screen dimmed for the popup that follows
};

} // namespace Kestro::Scene::MainScene::UI
