#pragma once

#include "ui/framework/AConfirmPopup.h"

namespace Kestro::Scene::MainScene::UI {

// Asks before the game quits when the player backs out of the main panel.
class LeaveGamePopup : public Kestro::UI::AConfirmPopup {
public:
    void OnCreate() override;
    void OnAcceptButtonPressed() override;
};

} // namespace Kestro::Scene::MainScene::UI
