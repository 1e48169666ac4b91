#pragma once

#include "platform/core/Event.h"
#include "ui/framework/AConfirmPopup.h"

namespace Kestro::Scene::MainScene::UI {

// Asks before the game quits when the player backs out of the main panel.
class LeaveGamePopup : public Kestro::UI::AConfirmPopup {
public:
    void OnCreate() override;
    void OnAcceptButtonPressed() override;

private:
    Engine::Subscription m_declineCloseSubscription;
};

} // namespace Kestro::Scene::MainScene::UI
