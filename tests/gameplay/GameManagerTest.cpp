/*
 * Checks which level GameManager targets, how it reports state changes and level ends, and how an
 * Obstacle slows a car. Each test that needs objects builds its own World and listens to events
 * through it, so nothing carries over between tests. The obstacle tests call the trigger handler
 * directly and run no frames, which leaves the hit as the sole influence on the speed.
 */
#include "gameplay/GameManager.h"

#include "core/GameLayers.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

struct TargetCase {
    int levels, progression, postGame, skip, expected;
};

TEST(GameManager, DefaultTargetIndexFollowsProgressThenCyclesPastTheOnboarding) {
    // Below the level count the progression itself is the index. From there on the expected index
    // is skip + postGame % (levels - skip): with 10 levels and skip 2, postGame 7 gives 9 and
    // postGame 8 wraps to 2. A skip that leaves no level counts as 0, so skip 12 with postGame 3
    // gives 3.
    const TargetCase cases[] = {
        {10, 3, 0, 2, 3},   {10, 10, 0, 2, 2},  {10, 10, 7, 2, 9},  {10, 10, 8, 2, 2}, {10, 10, 9, 2, 3},
        {10, 10, 0, 10, 0}, {10, 10, 3, 12, 3}, {10, 12, 11, 0, 1}, {1, 5, 4, 0, 0},
    };
    for (const TargetCase& c : cases)
        EXPECT_EQ(GameManager::DefaultTargetIndex(c.levels, c.progression, c.postGame, c.skip), c.expected)
            << c.levels << " levels, P " << c.progression << ", D " << c.postGame << ", skip " << c.skip;
}

TEST(GameManager, StateChangesRaiseExitAndEnterOnceAndCamerasTakeTurns) {
    Engine::World world;
    auto& manager = world.CreateGameObject("GameManager").AddComponent<GameManager>();
    std::vector<std::string> seen;
    Engine::Subscription exit = GameManager::OnStateExit.In(world).Add(
        [&](GameState s) { seen.push_back(std::string("exit ") + GameStateName(s)); });
    Engine::Subscription enter = GameManager::OnStateEnter.In(world).Add(
        [&](GameState s) { seen.push_back(std::string("enter ") + GameStateName(s)); });
    manager.setGameState(GameState::InGame);
    // Setting the current state again must raise nothing, which is why just one exit and one enter
    // are expected below, the exit first.
    manager.setGameState(GameState::InGame);
    exit.Reset();
    enter.Reset();
    EXPECT_EQ(seen, (std::vector<std::string>{"exit InMenu", "enter InGame"}));

    auto& a = world.CreateGameObject("A").AddComponent<Engine::VirtualCamera>();
    auto& b = world.CreateGameObject("B").AddComponent<Engine::VirtualCamera>();
    manager.SetCurrentVirtualCamera(&a);
    // Making b current has to lower a from 10 to 0, otherwise both cameras would compete at the
    // same priority.
    manager.SetCurrentVirtualCamera(&b);
    EXPECT_EQ(a.priority(), 0);
    EXPECT_EQ(b.priority(), 10);
    EXPECT_EQ(manager.currentVirtualCamera(), &b);
}

TEST(GameManager, AFailureReportedAfterTheEndIsDropped) {
    Engine::World world;
    auto& manager = world.CreateGameObject("GameManager").AddComponent<GameManager>();
    int failures = 0;
    Engine::Subscription id =
        GameManager::onLevelEnd.In(world).Add([&](bool won) { failures += won ? 0 : 1; });
    manager.setGameState(GameState::InGame);
    manager.LevelFailed();
    // The level has already ended, so this second report must not reach the listeners.
    manager.LevelFailed();
    EXPECT_EQ(failures, 1);
    // Reviving returns to InGame and lets a failure count again, which brings the total to 2.
    manager.Revive();
    EXPECT_EQ(manager.gameState(), GameState::InGame);
    manager.LevelFailed();
    id.Reset();
    EXPECT_EQ(failures, 2);
}

// A car driving at wheel speed 1000 and 10 m/s, hit by obstacles of the given percentages.
struct HitCase {
    // Hits multiply instead of adding up: two of 50 leave 1000 * 0.5 * 0.5 = 250, not 0.
    std::vector<float> percents;
    float keptShare;
};

TEST(Obstacle, EachHitTakesItsShareOfTheSpeed) {
    const HitCase cases[] = {{{50, 50}, 0.25f}, {{0}, 1.f}, {{100}, 0.f}, {{30}, 0.7f}};
    for (const HitCase& c : cases) {
        Engine::World world;
        Engine::GameObject& carObject = world.CreateGameObject("Car");
        carObject.setLayer(Layers::Player);
        auto& body = carObject.AddComponent<Engine::RigidBody>();
        body.setUseGravity(false);
        auto& box = carObject.AddComponent<Engine::BoxCollider>();
        auto& car = carObject.AddComponent<CarController>();
        car.m_rb = &body;
        car.m_maxAcceration = 1000;
        body.setVelocity({0, 0, 10});
        for (float percent : c.percents) {
            // Each hit comes from a new obstacle, so the result does not depend on one obstacle
            // triggering repeatedly.
            auto& obstacle = world.CreateGameObject("Obstacle").AddComponent<Obstacle>();
            obstacle.m_percentageOfSpeedToRemoveFromCar = percent;
            obstacle.OnTriggerEnter(box);
        }
        EXPECT_NEAR(car.m_maxAcceration, 1000 * c.keptShare, 1e-3);
        EXPECT_NEAR(body.velocity().z, 10 * c.keptShare, 1e-3);
    }
}

// The crate carries a CarController too, so the layer alone must decide that the hit is ignored.
TEST(Obstacle, SomethingNotOnThePlayerLayerCutsNothing) {
    Engine::World world;
    Engine::GameObject& other = world.CreateGameObject("Crate");
    auto& box = other.AddComponent<Engine::BoxCollider>();
    auto& car = other.AddComponent<CarController>();
    car.m_maxAcceration = 1000;
    auto& obstacle = world.CreateGameObject("Obstacle").AddComponent<Obstacle>();
    obstacle.m_percentageOfSpeedToRemoveFromCar = 50;
    obstacle.OnTriggerEnter(box);
    EXPECT_FLOAT_EQ(car.m_maxAcceration, 1000);
}

} // namespace
} // namespace Kestro
