#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class AboutPopup;
class ResetProgressPopup;
} // namespace Kestro::Scene::MainScene::UI

namespace Kestro::Content {

struct UiRoot;

// The two popups the settings open besides the rating: the game's version, licence and credits, and
// the question before the progress starts over. Both are registered with the UI root's manager.
Scene::MainScene::UI::AboutPopup& BuildAboutPopup(Engine::World& world, const UiRoot& ui);
Scene::MainScene::UI::ResetProgressPopup& BuildResetProgressPopup(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
