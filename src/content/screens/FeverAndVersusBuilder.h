#pragma once

namespace Engine {
class Transform;
class World;
} // namespace Engine

namespace Kestro::UI {
class MoveAndFadeRect;
}

namespace Kestro::Scene::MainScene::UI {
class GamePanel;
class VsPlayerGauge;
} // namespace Kestro::Scene::MainScene::UI

namespace Kestro::Content {

class UiStyle;

// The game panel's fever gauge in its own container, which the panel shows and hides itself; the gauge
// and the container are set on the panel.
UI::MoveAndFadeRect& BuildFeverGauge(Engine::World& world, Engine::Transform& panel, const UiStyle& style,
                                     Scene::MainScene::UI::GamePanel& gamePanel);

// The game panel's versus banner under the key row, in a container to show and hide with the
// panel's others; the banner is set on the panel.
UI::MoveAndFadeRect& BuildVersusBanner(Engine::World& world, Engine::Transform& panel, const UiStyle& style,
                                       Scene::MainScene::UI::GamePanel& gamePanel);

// The versus gauge with both scores at its ends, for the panel's top band: it stays in the slim line
// while the banner folds away.
Scene::MainScene::UI::VsPlayerGauge& BuildVersusGauge(Engine::World& world, Engine::Transform& parent,
                                                      const UiStyle& style);

} // namespace Kestro::Content
