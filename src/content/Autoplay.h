#pragma once

namespace Engine {
class World;
}

namespace Kestro::Content {

// Puts the level bot into every main scene the run loads (--autoplay).
void InstallAutoplay(Engine::World& world);

} // namespace Kestro::Content
