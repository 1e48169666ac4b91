/*
 * Stops game time while the popup is shown and puts back the scale it found, be it 1 or a slowed
 * value. ShowPopupCR freezes; HidePopupCR and OnDisable both thaw, so a popup disabled without
 * hiding first doesn't leave the game at a standstill.
 */
#include "ui/level/PausePopup.h"

#include "platform/core/Time.h"
#include "ui/framework/AUIManager.h"
#include "ui/level/GamePanel.h"

namespace Kestro::Scene::MainScene::UI {

void PausePopup::OnCreate() {
    AClosablePopup::OnCreate();
    Listen(m_homeButton, [this] { OnClickHome(); });
}

void PausePopup::OnDisable() {
    Thaw();
    AClosablePopup::OnDisable();
}

Engine::Routine PausePopup::ShowPopupCR(float, bool) {
    Freeze();
    SetContainersVisible(true, true);
    OnShowFinished();
    co_return;
}

Engine::Routine PausePopup::HidePopupCR(float, bool) {
    SetCanClick(false);
    Thaw();
    SetContainersVisible(false, true);
    OnHideFinished();
    co_return;
}

void PausePopup::Freeze() {
    // A second freeze would store 0 as the scale to restore, and Thaw would then leave time
    // stopped.
    if (m_frozen) return;
    m_frozen = true;
    m_scaleToRestore = Engine::Time::timeScale();
    Engine::Time::setTimeScale(0);
}

void PausePopup::Thaw() {
    if (!m_frozen) return;
    m_frozen = false;
    Engine::Time::setTimeScale(m_scaleToRestore);
}

void PausePopup::OnClickHome() {
    Kestro::UI::AUIManager* manager = UIManager();
    Close(0, true);
    if (GamePanel* panel = manager ? manager->GetPanel<GamePanel>() : nullptr) panel->LeaveForHome();
}

} // namespace Kestro::Scene::MainScene::UI
