#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class GamePanel;
}

namespace Kestro::Content {

struct UiRoot;

// The in-level HUD, added to the UI root's panels inside its batch.
Scene::MainScene::UI::GamePanel& BuildGamePanel(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
