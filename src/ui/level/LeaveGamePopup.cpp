#include "ui/level/LeaveGamePopup.h"

#include "core/ApplicationManager.h"

namespace Kestro::Scene::MainScene::UI {

void LeaveGamePopup::OnCreate() {
    AConfirmPopup::OnCreate();
    // Declining keeps the player in the game, so the question goes away.
    Listen(m_declineButton, [this] { Close(0, false); });
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    ApplicationManager::Quit();
}

} // namespace Kestro::Scene::MainScene::UI
