#pragma once

#include "ui/framework/AUIPanel.h"

namespace Kestro::Scene::MainScene::UI {

// The in-level HUD: level number, progress bar, keys, coin counter, idle hint and home button; it turns the
// end of a level into the win panel or the lose popup.
class GamePanel : public Kestro::UI::AUIPanel {
public:
    void Init() {}
    // Puts the failed attempt back in play.
    void Revive();
};

} // namespace Kestro::Scene::MainScene::UI
