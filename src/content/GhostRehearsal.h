#pragma once

#include "gameplay/bot/PlayerStyle.h"
#include "gameplay/duel/GhostRun.h"

#include <cstdint>

namespace Kestro::Content {

// Plays level `levelIndex` of the catalogue once, in a silent world of its own beside the current one,
// with the player model in `style` and the random draws of `seed`, and records the run: the ghost
// opponent's. The current world stays current and its random sequence is left as it was.
GhostRun RehearseGhostRun(int levelIndex, const PlayerStyle& style, std::uint64_t seed);

} // namespace Kestro::Content
