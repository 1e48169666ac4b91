#pragma once

#include "ui/framework/AUIPanel.h"

namespace Kestro::Scene::MainScene::UI {

// Three face-down cards after a win; the one picked gives coins or an item.
class BonusCardsPanel : public Kestro::UI::AUIPanel {
public:
    void Init() {}
};

} // namespace Kestro::Scene::MainScene::UI
