#include "ui/level/LosePopup.h"

namespace Kestro::Scene::MainScene::UI {

void LosePopup::Init(bool) {}

} // namespace Kestro::Scene::MainScene::UI
