#pragma once

namespace Engine {
class World;
}

namespace Kestro::Content {

struct UiRoot;

// The screen after a won level, on the panel layer: the level, the coins won, the item gauge, a burst of
// confetti and the collect buttons. Registers it with the UI manager.
void BuildWinPanel(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
