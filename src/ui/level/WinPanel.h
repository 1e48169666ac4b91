#pragma once

#include "ui/framework/AUIPanel.h"

namespace Kestro::Scene::MainScene::UI {

// The screen after a won level: pays the reward, advances the item gauge and hands over to the chest room,
// the bonus cards or the main panel.
class WinPanel : public Kestro::UI::AUIPanel {
public:
    // Prepares the panel for the level just won; called right after it was opened.
    void Init();
};

} // namespace Kestro::Scene::MainScene::UI
