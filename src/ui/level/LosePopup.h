#pragma once

#include "ui/framework/AClosablePopup.h"

namespace Kestro::Scene::MainScene::UI {

// Shown after a failed level: a revive of the attempt (with ads) or the way back to the main panel.
class LosePopup : public Kestro::UI::AClosablePopup {
public:
    void Init(bool showSkipBtnInRV);
};

} // namespace Kestro::Scene::MainScene::UI
