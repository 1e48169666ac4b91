#pragma once

namespace Kestro {

class Level;

// The stars of a won level, each for something a player can read off the win panel: arriving, picking
// up most of the level's coins, and a run without an obstacle hit.
struct EarnedStars {
    // The share of the level's coins that earns the coin star.
    static constexpr float kCoinShare = 0.8f;

    bool arrived = false;
    bool coins = false;
    bool clean = false;

    int count() const { return (arrived ? 1 : 0) + (coins ? 1 : 0) + (clean ? 1 : 0); }

    // A level without coins gives the coin star to whoever arrives.
    static EarnedStars For(bool arrived, int coinsPickedUp, int coinsInLevel, int obstaclesHit);
    // The stars of the level just won.
    static EarnedStars OfWin(const Level& level);
};

} // namespace Kestro
