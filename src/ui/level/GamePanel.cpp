#include "ui/level/GamePanel.h"

namespace Kestro::Scene::MainScene::UI {

void GamePanel::Revive() {}

} // namespace Kestro::Scene::MainScene::UI
