#pragma once

namespace Engine {
class World;
}

namespace Kestro::Content {

struct UiRoot;

// Builds every panel and popup of the main scene under the UI root and registers them with its manager.
// Call it inside the creation batch of the UI root, so the manager finds them when it is created.
void BuildScreens(Engine::World& world, const UiRoot& ui);

} // namespace Kestro::Content
