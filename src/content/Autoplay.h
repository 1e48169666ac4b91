#pragma once

namespace Engine {
class World;
}

namespace Kestro::Content {

// Puts the bot into every main scene the run loads (--autoplay): it taps through the screens and plays
// the levels, with touches only.
void InstallAutoplay(Engine::World& world);

} // namespace Kestro::Content
