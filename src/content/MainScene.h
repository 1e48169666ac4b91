#pragma once

namespace Engine {
class World;
}

namespace Kestro::Content {

// Builds the main scene: its scene manager, UI, game manager and feedback manager.
void BuildMainScene(Engine::World& world);

} // namespace Kestro::Content
