#pragma once

#include "ui/framework/AUIPanel.h"

namespace Kestro::Scene::MainScene::UI {

// Nine chests that three keys open, with the best chest's item given through the item unlock popup.
class ChestRoomPanel : public Kestro::UI::AUIPanel {
public:
    void Init() {}
};

} // namespace Kestro::Scene::MainScene::UI
