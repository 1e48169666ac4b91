/*
 * Pins down who wins a duel, how the opponent's rank turns into skill, and how a recorded run is
 * read back at any moment. Winner and run are checked against small hand-made values whose results
 * can be worked out on paper. The styles are compared with the human one instead, so their exact
 * numbers may be retuned as long as their order holds.
 */
#include "gameplay/duel/DuelRules.h"

#include "gameplay/duel/GhostRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using DuelRules::Side;

TEST(DuelRules, TheHigherScoreWinsAndEqualScoresGoToTheSoonerOrTheFurther) {
    constexpr int kBonus = 10;
    struct Case {
        const char* name;
        Side player, opponent;
        bool playerWins;
    };
    // Each side reads coins, arrived, arrival seconds, share of the way. The bonus of 10 goes only
    // to a side that arrived: 2 + 10 beats 11, while 0 + 10 merely ties with 10 and the arrival
    // itself decides.
    const Case cases[] = {
        {"more coins", {5, false, 0, 0.4f}, {4, false, 0, 0.9f}, true},
        {"fewer coins", {3, false, 0, 0.9f}, {4, false, 0, 0.4f}, false},
        {"the zone outweighs a few coins", {2, true, 9, 1}, {11, false, 0, 0.8f}, true},
        {"both arrived with as many coins: the sooner", {4, true, 9.5f, 1}, {4, true, 9.f, 1}, false},
        {"equal scores, only one arrived", {0, true, 9, 1}, {10, false, 0, 0.9f}, true},
        {"neither arrived, equal coins: the further", {2, false, 0, 0.6f}, {2, false, 0, 0.7f}, false},
        {"a dead heat goes to the player", {2, false, 0, 0.5f}, {2, false, 0, 0.5f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuelRules::PlayerWins(c.player, c.opponent, kBonus), c.playerWins) << c.name;
}

TEST(DuelRules, AnOpponentRankedAboveThePlayerPlaysBetterAndOneBelowWorse) {
    const PlayerStyle person = PlayerStyle::Human();
    const PlayerStyle same = DuelRules::StyleAtRank(0);
    // Compared exactly, not nearly: a rank difference of 0 must leave the human values untouched.
    EXPECT_EQ(same.reactionSeconds, person.reactionSeconds);
    EXPECT_EQ(same.pullError, person.pullError);
    EXPECT_EQ(same.aimErrorDegrees, person.aimErrorDegrees);
    const PlayerStyle above = DuelRules::StyleAtRank(2), below = DuelRules::StyleAtRank(-2);
    EXPECT_LT(above.reactionSeconds, person.reactionSeconds);
    EXPECT_LT(above.pullError, person.pullError);
    EXPECT_LT(above.aimErrorDegrees, person.aimErrorDegrees);
    EXPECT_GT(below.reactionSeconds, person.reactionSeconds);
    EXPECT_GT(below.pullError, person.pullError);
    EXPECT_EQ(DuelRules::OpponentRank(0, -2), 1) << "never below 1";
    // 2147483647 + 4 does not fit a 32-bit int, so the sum has to be made in a wider type.
    EXPECT_EQ(DuelRules::OpponentRank(2'147'483'647, 4), 2'147'483'651) << "no wrap at the last level";
}

TEST(GhostRun, APoseBetweenTwoFramesIsInterpolatedAndTheEndsHold) {
    GhostRun run;
    run.poses = {{0, {0, 0, 0}, {1, 0, 0, 0}, 0, 0},
                 {1, {0, 0, 10}, {1, 0, 0, 0}, 20, 700},
                 {2, {2, 0, 10}, {1, 0, 0, 0}, -10, 1500}};
    run.coinSeconds = {0.5f, 1.5f};
    run.arrivalSeconds = 1.8f;
    EXPECT_EQ(run.PoseAt(0.5f).position, Engine::Vector3(0, 0, 5));
    EXPECT_EQ(run.PoseAt(1.5f).position, Engine::Vector3(1, 0, 10));
    // The wheels' turns too, the long way round where the recording went round: 1100, not 20 (mod 360).
    EXPECT_FLOAT_EQ(run.PoseAt(1.5f).steerDegrees, 5);
    // Within one turn 700 and 1500 are 340 and 60, whose short way round has its middle at 20.
    EXPECT_FLOAT_EQ(run.PoseAt(1.5f).wheelSpinDegrees, 1100);
    EXPECT_FLOAT_EQ(run.PoseAt(9).wheelSpinDegrees, 1500);
    EXPECT_EQ(run.PoseAt(-1).position, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(run.PoseAt(9).position, Engine::Vector3(2, 0, 10));
    // A coin counts from its very second on, and so does the arrival.
    EXPECT_EQ(run.CoinsBy(0.4f), 0);
    EXPECT_EQ(run.CoinsBy(0.5f), 1);
    EXPECT_EQ(run.CoinsBy(5), 2);
    EXPECT_FALSE(run.ArrivedBy(1.7f));
    EXPECT_TRUE(run.ArrivedBy(1.8f));
}

} // namespace
} // namespace Kestro
