#pragma once

#include "gameplay/bot/PlayerStyle.h"
#include "gameplay/duel/GhostRun.h"

#include <algorithm>
#include <cstdint>

namespace Kestro {

// How a duel against the ghost opponent is scored and decided, and how well an opponent of a given rank
// plays.
namespace DuelRules {

// The opponent's rank lies from this far below the player's progression to this far above, each draw
// equally likely.
inline constexpr int kOpponentRankBelow = 2;
inline constexpr int kOpponentRankAbove = 4;

// The player's rank: the frontier level counted from 1. Counted wide, so the last level's does not wrap.
inline std::int64_t PlayerRank(int levelProgression) {
    return static_cast<std::int64_t>(levelProgression) + 1;
}
// The player's progression plus the draw, never below 1.
inline std::int64_t OpponentRank(int levelProgression, int draw) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(levelProgression) + draw);
}

// The player model of a person, playing better (reacting sooner, pulling and aiming truer) the higher
// its rank stands above the player's, and worse below: at the player's own rank it is the model itself.
PlayerStyle StyleAtRank(int ranksAbovePlayer);

// A side's score: one point per coin picked up, and the zone bonus once it has reached the zone.
inline int Score(int coins, bool arrived, int zoneBonus) {
    return coins + (arrived ? zoneBonus : 0);
}

// One side of a finished duel.
struct Side {
    int coins = 0;
    bool arrived = false;
    float arrivalSeconds = 0; // from its launch, when it arrived
    float progress = 0;       // the share of the way it came, 0 to 1
};

// The ghost's side over its whole recorded run.
Side SideOf(const GhostRun& run);

// The higher score wins; on equal scores the side that arrived sooner, or, when neither arrived, the
// one that came further; a dead heat goes to the player.
bool PlayerWins(const Side& player, const Side& opponent, int zoneBonus);

} // namespace DuelRules
} // namespace Kestro
