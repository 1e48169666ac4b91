#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class PausePopup;
}

namespace Kestro::Content {

struct UiRoot;

// The pause over a level: RESUME and HOME on a window over the dimmed, frozen game.
Scene::MainScene::UI::PausePopup& BuildPausePopup(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
