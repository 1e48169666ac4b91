/*
 * Tests how duels are set up and judged in the level check: the rank gaps drawn for the three
 * bands, and the balance report worked out from tallies. The tallies are filled by hand, so the
 * expected rates follow from plain counting and no duel is played.
 */
#include "../../tools/LevelCheckDuel.h"

#include <gtest/gtest.h>

namespace Kestro::Tools {
namespace {

TEST(LevelCheckDuel, EachBandDrawsRanksOfItsOwnSide) {
    // Thirty seeds sample the draw: band 0 must stay within -3 to -1, band 1 at exactly 0 and band
    // 2 within 1 to 3.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const int below = RanksAboveInBand(0, seed), above = RanksAboveInBand(2, seed);
        EXPECT_GE(below, -3);
        EXPECT_LE(below, -1);
        EXPECT_EQ(RanksAboveInBand(1, seed), 0);
        EXPECT_GE(above, 1);
        EXPECT_LE(above, 3);
    }
}

TEST(LevelCheckDuel, TheBalanceIsSummedOverBandsOfEightLevelsAndFairFromFortyToSixtyPercent) {
    std::vector<DuelTally> levels(20);
    // Levels 1-8 won 4 times in 10 at the player's rank, 9-16 7 in 10, 17-20 6 in 10.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int sameRankWins = i < 8 ? 4 : i < 16 ? 7 : 6;
        for (int run = 0; run < 10; ++run)
            levels[i].Add({true, run < sameRankWins, false});
    }
    const nlohmann::ordered_json bands = DuelBalanceJson(levels);
    ASSERT_EQ(bands.size(), 3u);
    // Eight levels of ten runs give 80, with 32 wins for 0.4; the last band has four levels, so 24
    // wins of 40 give 0.6. Both limits count as fair.
    const struct {
        const char* levels;
        int runs;
        double rate;
        bool fair;
    } expected[] = {{"1-8", 80, 0.4, true}, {"9-16", 80, 0.7, false}, {"17-20", 40, 0.6, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bands[i]["levels"], expected[i].levels);
        EXPECT_EQ(bands[i]["runs"], expected[i].runs);
        EXPECT_DOUBLE_EQ(bands[i]["sameRankWinRate"].get<double>(), expected[i].rate);
        EXPECT_EQ(bands[i]["fair"], expected[i].fair) << expected[i].levels;
    }
    const nlohmann::ordered_json one = DuelJson(levels[0]);
    EXPECT_EQ(one["runs"], 10);
    EXPECT_DOUBLE_EQ(one["winRate"]["below"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(one["winRate"]["same"].get<double>(), 0.4);
    EXPECT_DOUBLE_EQ(one["winRate"]["above"].get<double>(), 0.0);
}

} // namespace
} // namespace Kestro::Tools
