#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class LosePopup;
}

namespace Kestro::Content {

struct UiRoot;

// The popup of a failed level: its window with the way back (and, with ads, a revive or a retry),
// its show and hide animations. It is registered with the UI root's manager.
Scene::MainScene::UI::LosePopup& BuildLosePopup(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
