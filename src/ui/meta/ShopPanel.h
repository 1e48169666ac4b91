#pragma once

#include "ui/framework/AUIPanel.h"

namespace Kestro::Scene::MainScene::UI {

// The unlockable items by category, a random unlock for coins and a turning preview of the car.
class ShopPanel : public Kestro::UI::AUIPanel {};

} // namespace Kestro::Scene::MainScene::UI
