#pragma once

#include "content/GhostRehearsal.h"
#include "gameplay/duel/DuelRules.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Kestro::Tools {

// The duel as the level checker sees it: each run of the player is set against a ghost of each band of
// ranks the game draws opponents from (below the player's, the player's own, above it), each ghost
// rehearsed as the game rehearses it.
inline constexpr std::size_t kRankBandCount = 3;
inline constexpr std::array<const char*, kRankBandCount> kRankBandNames = {"below", "same", "above"};
// The levels are summed in bands of this many for the balance at the player's own rank.
inline constexpr int kLevelsPerBalanceBand = 8;
// At the player's own rank the player should win this share of the duels, give or take.
inline constexpr double kFairShareLow = 0.4, kFairShareHigh = 0.6;

// The ranks above the player's of the ghost of `band` in the run of `seed`: one to three below, the same,
// or one to three above, as the game's draws make them.
inline int RanksAboveInBand(std::size_t band, std::uint64_t seed) {
    const int step = 1 + static_cast<int>(seed % 3);
    return band == 0 ? -step : band == 1 ? 0 : step;
}

using DuelWins = std::array<bool, kRankBandCount>;

// Which of the band's ghosts the player's finished run beat on level `levelIndex`.
inline DuelWins DuelsAgainstEachBand(int levelIndex, std::uint64_t seed, const DuelRules::Side& player,
                                     int zoneBonus) {
    DuelWins won{};
    for (std::size_t band = 0; band < kRankBandCount; ++band) {
        const GhostRun ghost = Content::RehearseGhostRun(
            levelIndex, DuelRules::StyleAtRank(RanksAboveInBand(band, seed)), seed * kRankBandCount + band);
        won[band] = DuelRules::PlayerWins(player, DuelRules::SideOf(ghost), zoneBonus);
    }
    return won;
}

// A level's duels, counted over its runs.
struct DuelTally {
    int runs = 0;
    std::array<int, kRankBandCount> wins{};

    void Add(const DuelWins& won) {
        ++runs;
        for (std::size_t band = 0; band < kRankBandCount; ++band)
            wins[band] += won[band] ? 1 : 0;
    }
    double WinRate(std::size_t band) const { return runs > 0 ? static_cast<double>(wins[band]) / runs : 0; }
};

// {"runs": n, "winRate": {"below": x, "same": y, "above": z}}
inline nlohmann::ordered_json DuelJson(const DuelTally& tally) {
    nlohmann::ordered_json rates;
    for (std::size_t band = 0; band < kRankBandCount; ++band)
        rates[kRankBandNames[band]] = tally.WinRate(band);
    return {{"runs", tally.runs}, {"winRate", rates}};
}

// For each band of levels (1-8, 9-16...) with runs: the share of duels won against a ghost of the
// player's own rank, and whether it is a fair one.
inline nlohmann::ordered_json DuelBalanceJson(const std::vector<DuelTally>& perLevel) {
    nlohmann::ordered_json bands = nlohmann::ordered_json::array();
    for (std::size_t first = 0; first < perLevel.size(); first += kLevelsPerBalanceBand) {
        DuelTally sum;
        for (std::size_t i = first; i < std::min(perLevel.size(), first + kLevelsPerBalanceBand); ++i) {
            sum.runs += perLevel[i].runs;
            for (std::size_t band = 0; band < kRankBandCount; ++band)
                sum.wins[band] += perLevel[i].wins[band];
        }
        if (sum.runs == 0) continue;
        const double same = sum.WinRate(1);
        const std::size_t last = std::min(perLevel.size(), first + kLevelsPerBalanceBand);
        bands.push_back({{"levels", std::to_string(first + 1) + "-" + std::to_string(last)},
                         {"runs", sum.runs},
                         {"sameRankWinRate", same},
                         {"fair", same >= kFairShareLow && same <= kFairShareHigh}});
    }
    return bands;
}

} // namespace Kestro::Tools
