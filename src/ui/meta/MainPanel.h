#pragma once

#include "ui/framework/AUIPanel.h"

namespace Kestro::Scene::MainScene::UI {

// The main menu and root panel: player name and rank, level progression, keys, start, shop and settings.
class MainPanel : public Kestro::UI::AUIPanel {
public:
    // Refreshes the player block (name and rank).
    void UpdatePlayerInfos();
};

} // namespace Kestro::Scene::MainScene::UI
