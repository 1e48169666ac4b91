#pragma once

#include "gameplay/bot/PlayerStyle.h"

namespace Engine {
class World;
}

namespace Kestro::Content {

// Puts the bot into every main scene the run loads (--autoplay): it taps through the screens and plays
// the levels, with touches only, in the given style; `levelsToPlay` 0 plays on for ever.
void InstallAutoplay(Engine::World& world, const PlayerStyle& style = PlayerStyle::Expert(),
                     int levelsToPlay = 0);

} // namespace Kestro::Content
