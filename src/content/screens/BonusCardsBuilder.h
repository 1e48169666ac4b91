#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class BonusCardsPanel;
}

namespace Kestro::Content {

struct UiRoot;

// Builds the bonus cards panel under the UI root's panel layer, with its cards, their animations and the
// zoom layer, and adds it to the manager's panels. Call it inside the UI root's creation batch.
Scene::MainScene::UI::BonusCardsPanel& BuildBonusCardsPanel(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
