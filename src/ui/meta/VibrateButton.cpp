/*
 * Turns the vibration preference over at each click, passes it on to the haptics and draws the
 * icon that matches it.
 */
#include "ui/meta/VibrateButton.h"

#include "core/ApplicationManager.h"
#include "core/ApplicationServices.h"
#include "data/GameDatas.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Image.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

void VibrateButton::OnCreate() {
    m_listeners.Listen(m_pushButton, [this] { OnClick(); });
}

void VibrateButton::OnStart() {
    ShowState();
}

void VibrateButton::OnClick() {
    GameDatas& datas = ApplicationManager::datas();
    // Written first, because the haptics switch and the icon both read the preference back and so
    // cannot disagree with it.
    datas.setIsVibrationActive(!datas.isVibrationActive());
    // The switch holds for every impulse, the buttons' own included; switched on, this one is felt.
    ApplicationServices::SetHapticsEnabled(datas.isVibrationActive());
    Engine::Haptics::Play(Engine::HapticType::MediumImpact);
    ShowState();
}

void VibrateButton::ShowState() {
    // Without an image the switch still works and just shows no state.
    if (Engine::Image* image = m_image.get())
        image->setSprite(ApplicationManager::datas().isVibrationActive() ? m_vibration : m_noVibration);
}

} // namespace Kestro::Scene::MainScene::UI
