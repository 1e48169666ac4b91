#pragma once

namespace Engine {
class World;
}

namespace Kestro::Content {

struct UiRoot;

// The chest room: nine chests on a banner, the best-reward banner with its check mark, the row of keys,
// the extra-keys offer and the keys of the opening, registered with the UI manager as a panel.
void BuildChestRoom(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
