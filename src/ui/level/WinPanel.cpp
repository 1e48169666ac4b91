#include "ui/level/WinPanel.h"

namespace Kestro::Scene::MainScene::UI {

void WinPanel::Init() {}

} // namespace Kestro::Scene::MainScene::UI
