#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class ShopPanel;
}

namespace Kestro::Content {

struct UiRoot;

// Builds the shop panel under the UI root's panel layer with its preview rig and the templates of its
// tabs, item buttons and page points, and adds it to the manager's panels. Call it inside the UI root's
// creation batch, after the main panel, so that the shop draws over the menu it opens on.
Scene::MainScene::UI::ShopPanel& BuildShopPanel(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
