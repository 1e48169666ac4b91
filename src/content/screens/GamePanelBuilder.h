#pragma once

namespace Engine {
class World;
}

namespace Kestro::InputControllers {
class SlideArea;
}

namespace Kestro::Scene::MainScene::UI {
class GamePanel;
}

namespace Kestro::Content {

struct UiRoot;

// The in-level HUD: home button, level number, progress bar with the car, coin counter, the key row,
// the power gauge and the idle hint. It is registered with the UI root's manager.
Scene::MainScene::UI::GamePanel& BuildGamePanel(Engine::World& world, const UiRoot& ui);
// The touch surface whose pointer-down restarts the HUD's idle hint; built after the screens.
void ConnectGamePanelSlideArea(const UiRoot& ui, InputControllers::SlideArea& area);

} // namespace Kestro::Content
