#include "ui/level/LeaveGamePopup.h"

#include "core/ApplicationManager.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

void LeaveGamePopup::OnCreate() {
    AConfirmPopup::OnCreate();
    // Declining keeps the player in the game, so the question goes away.
    if (m_declineButton)
        m_declineCloseSubscription = m_declineButton->onClick.Add([self = Engine::Ref<LeaveGamePopup>(this)] {
            if (self) self->Close(0, false);
        });
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    ApplicationManager::Quit();
}

} // namespace Kestro::Scene::MainScene::UI
