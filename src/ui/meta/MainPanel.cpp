#include "ui/meta/MainPanel.h"

namespace Kestro::Scene::MainScene::UI {

void MainPanel::UpdatePlayerInfos() {}

} // namespace Kestro::Scene::MainScene::UI
