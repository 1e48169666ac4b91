#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class LeaveGamePopup;
}

namespace Kestro::Content {

struct UiRoot;

// The question asked when the player backs out of the main panel: quit or stay. It is registered with
// the UI root's manager as the popup it opens on leaving the root panel.
Scene::MainScene::UI::LeaveGamePopup& BuildLeaveGamePopup(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
