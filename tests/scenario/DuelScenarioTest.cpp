#include "data/TestContent.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/duel/Duel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/storage/SaveStream.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Kestro {
namespace {

const Engine::Vector2 kFingerStart{270, 720};

Duel& DuelOf() {
    return *Duel::Instance();
}

// The poses of a recorded run as plain numbers, to compare two runs exactly.
std::vector<float> Route(const GhostRun& run) {
    std::vector<float> route;
    for (const GhostRun::Pose& pose : run.poses)
        route.insert(route.end(), {pose.seconds, pose.position.x, pose.position.y, pose.position.z});
    return route;
}

// The ghost's first level after a boot with `seed`, before the player has launched.
std::vector<float> GhostRouteOfABoot(std::uint64_t seed) {
    Testing::GameplayRun run(seed);
    EXPECT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    EXPECT_TRUE(DuelOf().ghostRun().arrivalSeconds || DuelOf().ghostRun().finalProgress < 1);
    EXPECT_EQ(run.datas().totalLevelDoneCount(), 0) << "the rehearsal's run is not the player's";
    EXPECT_EQ(run.game().gameState(), GameState::InMenu);
    return Route(DuelOf().ghostRun());
}

TEST(DuelScenario, TheGhostDrivesTheSameRouteForOneSeedAndAnotherForAnother) {
    const std::vector<float> first = GhostRouteOfABoot(3);
    ASSERT_GT(first.size(), 4u * 60) << "a run of more than a second was recorded";
    EXPECT_EQ(GhostRouteOfABoot(3), first);
    EXPECT_NE(GhostRouteOfABoot(4), first);
}

TEST(DuelScenario, TheGhostSetsOffWithThePlayersLaunchTouchesNothingAndEndsWhereItsRunEnds) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    Duel& duel = DuelOf();
    const GhostRun& ghost = duel.ghostRun();
    ASSERT_FALSE(ghost.empty());
    Engine::GameObject* car = duel.ghostCar();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->GetComponentsInChildren<Engine::Collider>(true).empty()) << "it meets nothing";
    EXPECT_TRUE(car->GetComponentsInChildren<Engine::RigidBody>(true).empty());

    ASSERT_TRUE(run.StartLevel());
    run.Seconds(1);
    EXPECT_FALSE(car->activeSelf()) << "it waits for the player's launch";
    EXPECT_FALSE(duel.ghostLaunched());
    run.PullDown(kFingerStart, run.PullFor(20));
    ASSERT_TRUE(duel.ghostLaunched());
    EXPECT_TRUE(car->activeSelf());
    const double launchedAt = Engine::Time::time();
    run.Seconds(1);
    const float since = static_cast<float>(Engine::Time::time() - launchedAt);
    const GhostRun::Pose expected = ghost.PoseAt(since);
    EXPECT_LT(glm::distance(car->transform().position(), expected.position), 0.5f)
        << "it follows its run from the player's launch";
    EXPECT_GT(glm::distance(car->transform().position(), ghost.poses.front().position), 1.f) << "and moves";

    ASSERT_TRUE(
        run.RunUntil([&] { return Engine::Time::time() - launchedAt > ghost.endSeconds() + 0.5; }, 60));
    EXPECT_EQ(car->transform().position(), ghost.poses.back().position);
}

// A pull that reaches the arrival zone, from the level loaded now.
void PullToTheArrival(Testing::GameplayRun& run) {
    run.PullDown(kFingerStart, run.PullFor(run.level()->GetComponent<TrackLayout>()->arrivalAlong + 4));
}

TEST(DuelScenario, TheScoresAreTheCoinsEachSidePickedUpAndTheZoneBonus) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.StartLevel());
    Duel& duel = DuelOf();
    std::vector<Duel::Scores> heard;
    const Engine::Subscription listening =
        Duel::onScoresChanged.In(run.world()).Add([&](Duel::Scores scores) { heard.push_back(scores); });
    PullToTheArrival(run);
    const double launchedAt = Engine::Time::time();
    const int bonus = ApplicationManager::config().meta.duelZoneBonus;
    const GhostRun& ghost = duel.ghostRun();
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const float since = static_cast<float>(Engine::Time::time() - launchedAt);
            EXPECT_EQ(duel.scores().player,
                      run.level()->coinsPickedUp() + (run.level()->carArrived() ? bonus : 0));
            EXPECT_EQ(duel.scores().opponent, ghost.CoinsBy(since) + (ghost.ArrivedBy(since) ? bonus : 0));
            return run.game().gameState() == GameState::EndGame;
        },
        30));
    ASSERT_TRUE(run.level()->carArrived());
    EXPECT_GT(run.level()->coinsPickedUp(), 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), duel.scores());
    ASSERT_TRUE(duel.playerWon().has_value());
    EXPECT_EQ(*duel.playerWon(), DuelRules::PlayerWins(duel.PlayerSide(), duel.OpponentSide(), bonus));
}

// An opponent that rolls a few metres and sinks with nothing.
GhostRun WeakGhost(int, const PlayerStyle&, std::uint64_t) {
    GhostRun run;
    run.poses = {{0, {0, 0.6f, 0}, {1, 0, 0, 0}}, {2, {0, 0.6f, 5}, {1, 0, 0, 0}}};
    run.finalProgress = 0.05f;
    return run;
}

TEST(DuelScenario, ADuelWonPaysItsBonusWhichIsSavedWithinASecond) {
    Testing::GameplayRun run;
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    DuelOf().m_rehearse = WeakGhost;
    run.LoadLevel(0);
    ASSERT_TRUE(run.StartLevel());
    const std::uint64_t before = run.datas().softCurrency();
    PullToTheArrival(run);
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::EndGame; }, 30));
    ASSERT_EQ(DuelOf().playerWon(), std::optional<bool>(true));
    const int bonus = ApplicationManager::config().meta.duelWinBonus;
    EXPECT_EQ(DuelOf().bonusPaid(), bonus);
    EXPECT_EQ(run.datas().softCurrency(), before + static_cast<std::uint64_t>(bonus));
    const auto saved = [&] {
        std::string text;
        if (!Engine::DecodeStringStream(Testing::ReadBytes(run.dataDir() / "product.sav"), text)) return 0ull;
        return nlohmann::json::parse(text).at("softCurrency").get<unsigned long long>();
    };
    EXPECT_TRUE(run.RunUntil([&] { return saved() == run.datas().softCurrency(); }, 1.1f))
        << "saved within a second";
}

} // namespace
} // namespace Kestro
