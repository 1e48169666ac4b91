/*
 * Judges a run by arrival, share of coins and obstacles hit.
 */
#include "gameplay/EarnedStars.h"

#include "gameplay/Level.h"

namespace Kestro {

EarnedStars EarnedStars::For(bool arrived, int coinsPickedUp, int coinsInLevel, int obstaclesHit) {
    EarnedStars stars;
    stars.arrived = arrived;
    // Only a run that arrives earns stars at all.
    if (!arrived) return stars;
    // With 10 coins in the level, 8 reach the share and 7 do not; with none, 0 >= 0 holds.
    stars.coins = static_cast<float>(coinsPickedUp) >= kCoinShare * static_cast<float>(coinsInLevel);
    stars.clean = obstaclesHit == 0;
    return stars;
}

EarnedStars EarnedStars::OfWin(const Level& level) {
    return For(true, level.coinsPickedUp(), level.coinsInLevel(), level.obstaclesHit());
}

} // namespace Kestro
