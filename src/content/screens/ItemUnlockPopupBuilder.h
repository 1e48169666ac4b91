#pragma once

namespace Engine {
class World;
}

namespace Kestro::Scene::MainScene::UI {
class ItemUnlockPopup;
}

namespace Kestro::Content {

struct UiRoot;

// The reward popup: a title ribbon (new item or daily gift), the item's icon or the daily coins, the equip
// toggle and the claim button, over a dark backdrop. Built inside the UI root's batch and added to its
// manager's popups.
Scene::MainScene::UI::ItemUnlockPopup& BuildItemUnlockPopup(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
