/*
 * Turns a rank gap into a play style, and reduces a ghost's run to a Side that can be held against
 * the player's.
 */
#include "gameplay/duel/DuelRules.h"

#include <algorithm>
#include <cmath>

namespace Kestro::DuelRules {

namespace {
// Each rank above the player's takes this share off the person's delays and errors.
constexpr float kSkillPerRank = 0.8f;
} // namespace

PlayerStyle StyleAtRank(int ranksAbovePlayer) {
    PlayerStyle style = PlayerStyle::Human();
    // Two ranks above gives 0.8 * 0.8 = 0.64 of each delay and error; one below gives 1 / 0.8 =
    // 1.25.
    const float scale = std::pow(kSkillPerRank, static_cast<float>(ranksAbovePlayer));
    style.reactionSeconds *= scale;
    style.pullError *= scale;
    style.aimErrorDegrees *= scale;
    style.correctionSeconds *= scale;
    return style;
}

Side SideOf(const GhostRun& run) {
    Side side;
    side.coins = static_cast<int>(run.coinSeconds.size());
    side.arrived = run.arrivalSeconds.has_value();
    side.arrivalSeconds = run.arrivalSeconds.value_or(0.f);
    side.progress = run.finalProgress;
    return side;
}

bool PlayerWins(const Side& player, const Side& opponent, int zoneBonus) {
    const int mine = Score(player.coins, player.arrived, zoneBonus);
    const int theirs = Score(opponent.coins, opponent.arrived, zoneBonus);
    if (mine != theirs) return mine > theirs;
    if (player.arrived && opponent.arrived) return player.arrivalSeconds <= opponent.arrivalSeconds;
    // Scores can tie with one arrival: under a bonus of 5, 7 coins short of the zone equal 2 coins
    // inside it.
    if (player.arrived != opponent.arrived) return player.arrived;
    return player.progress >= opponent.progress;
}

} // namespace Kestro::DuelRules
