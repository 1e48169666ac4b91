#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class RatingPopup;
class SettingsPopup;
} // namespace Kestro::Scene::MainScene::UI

namespace Kestro::Content {

struct UiRoot;

// The settings popup: the player's name on a plate to tap and type on, the sound, music and vibration
// switches, the way to the rating popup and a close button. It is registered with the UI root's manager.
Scene::MainScene::UI::SettingsPopup& BuildSettingsPopup(Engine::World& world, const UiRoot& ui);

// The rating popup in its two steps, carrying the rating prompt's display: the prompt opens it through
// the UI root's manager, with which it is registered.
Scene::MainScene::UI::RatingPopup& BuildRatingPopup(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
