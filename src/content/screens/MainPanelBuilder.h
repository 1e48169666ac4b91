#pragma once

namespace Engine {
class World;
}

namespace Kestro::InputControllers {
class SlideArea;
}

namespace Kestro::Scene::MainScene::UI {
class MainPanel;
}

namespace Kestro::Content {

struct UiRoot;

// The main menu: the player block, the world strip with the keys held, and the start, shop and settings
// buttons over a light backdrop. Built inside the UI root's batch and added to its manager's panels.
Scene::MainScene::UI::MainPanel& BuildMainPanel(Engine::World& world, const UiRoot& ui);

// The scene's slide area, for a menu that starts the level with a sideways slide.
void ConnectMainPanelSlideArea(const UiRoot& ui, InputControllers::SlideArea& area);

} // namespace Kestro::Content
