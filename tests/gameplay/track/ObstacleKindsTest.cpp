// The track objects that behave unlike the standing ones: a penguin that walks across the track and a
// snowdrift the car ploughs through.
#include "core/GameLayers.h"
#include "gameplay/GameManager.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/track/Snowdrift.h"
#include "gameplay/track/WaddlingPenguin.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

// A car body on the "Player" layer, driving along at 10 m/s with wheel speed 1000.
struct TestCar {
    explicit TestCar(Engine::World& world) : object(world.CreateGameObject("Car")) {
        object.setLayer(Layers::Player);
        body = &object.AddComponent<Engine::RigidBody>();
        // Nothing lies under the car, so with gravity on it would fall during the frames a test
        // runs.
        body->setUseGravity(false);
        box = &object.AddComponent<Engine::BoxCollider>();
        car = &object.AddComponent<CarController>();
        // The controller is handed its body here, and the starting value below is a round 1000 so
        // that a percentage taken from it is easy to read.
        car->m_rb = body;
        car->m_maxAcceration = 1000;
        body->setVelocity({0, 0, 10});
    }
    Engine::GameObject& object;
    Engine::RigidBody* body;
    Engine::BoxCollider* box;
    CarController* car;
};

// Places a penguin at x = 2 on a track 8 wide, whose edges therefore lie at x = -4 and x = 4. The
// penguin is a child of the object that carries the track layout. Its body starts kinematic and
// its collider starts as a trigger, the two states that a hit is expected to end.
struct WalkingPenguin {
    explicit WalkingPenguin(Engine::World& world) {
        Engine::GameObject& level = world.CreateGameObject("Level");
        level.AddComponent<TrackLayout>().path = TrackPath({{100, 0}}, 8);
        Engine::GameObject& object = world.CreateGameObject("WaddlingPenguin");
        object.transform().SetParent(&level.transform());
        object.transform().setPosition({2, 0, 30});
        body = &object.AddComponent<Engine::RigidBody>();
        body->setIsKinematic(true);
        trigger = &object.AddComponent<Engine::BoxCollider>();
        trigger->setIsTrigger(true);
        penguin = &object.AddComponent<WaddlingPenguin>();
        penguin->m_rb = body;
        penguin->m_collider = trigger;
    }
    float side() const { return penguin->transform().position().x; }
    Engine::RigidBody* body;
    Engine::BoxCollider* trigger;
    WaddlingPenguin* penguin;
};

TEST(WaddlingPenguin, WaitsUntilPlayStartsThenWalksFromEdgeToEdgeAtItsPace) {
    Engine::World world;
    WalkingPenguin walker(world);
    for (int i = 0; i < 30; ++i)
        world.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(walker.side(), 2) << "it stands still while the menu is shown";
    EXPECT_FALSE(walker.penguin->moving());

    // The event is raised by hand because this world has no game manager to start play.
    GameManager::onLevelStart.In(world).Invoke();
    float lowest = walker.side(), highest = walker.side();
    // Sixty frames make one second, so the penguin should have covered exactly its walking speed
    // in units, towards the lower side. The check relies on it not reaching the edge within that
    // second.
    for (int i = 0; i < 60; ++i) {
        world.Frame(1.0 / 60);
        lowest = std::min(lowest, walker.side());
    }
    EXPECT_NEAR(walker.side(), 2 - walker.penguin->m_walkSpeed, 0.1f) << "it set off towards the far edge";
    EXPECT_TRUE(walker.penguin->moving());
    // Ten more seconds give it time to touch both edges, so the extremes show where it turned.
    for (int i = 0; i < 10 * 60; ++i) {
        world.Frame(1.0 / 60);
        lowest = std::min(lowest, walker.side());
        highest = std::max(highest, walker.side());
    }
    // Half the track width less the margin the penguin keeps. The extremes are sampled once a
    // frame, hence the small tolerance.
    const float limit = 4 - walker.penguin->m_edgeMargin;
    EXPECT_NEAR(lowest, -limit, 0.05f) << "it turns back at the edge";
    EXPECT_NEAR(highest, limit, 0.05f);
    EXPECT_FLOAT_EQ(walker.penguin->transform().position().z, 30) << "it stays where it crosses";
}

TEST(WaddlingPenguin, AHitStopsItsWalkAndKnocksItLooseAfterTakingItsShare) {
    Engine::World world;
    WalkingPenguin walker(world);
    walker.penguin->m_percentageOfSpeedToRemoveFromCar = 30;
    TestCar car(world);
    // A frame before the event lets the penguin start up, and the one after it gets it walking, so
    // that there is a walk for the hit to stop.
    world.Frame(1.0 / 60);
    GameManager::onLevelStart.In(world).Invoke();
    world.Frame(1.0 / 60);
    // The contact is reported directly. The car is near z = 0 and the penguin at z = 30, so
    // physics would not bring them together in two frames.
    walker.penguin->OnTriggerEnter(*car.box);
    // Thirty percent of 1000 is taken, which leaves 700.
    EXPECT_NEAR(car.car->m_maxAcceration, 700, 1e-2);
    EXPECT_FALSE(walker.penguin->moving());
    EXPECT_FALSE(walker.body->isKinematic());
    EXPECT_FALSE(walker.trigger->isTrigger());
}

TEST(Snowdrift, TakesItsShareOnceWithoutTurningTheCarAndLiesFlattened) {
    Engine::World world;
    TestCar car(world);
    auto& drift = world.CreateGameObject("Snowdrift").AddComponent<Snowdrift>();
    drift.m_percentageOfSpeedToRemoveFromCar = 25;
    drift.OnTriggerEnter(*car.box);
    // The second contact must take nothing. Taking a quarter twice would leave 562.5 instead of
    // 750.
    drift.OnTriggerEnter(*car.box);
    EXPECT_NEAR(car.car->m_maxAcceration, 750, 1e-2) << "ploughed through once, it is loose snow";
    // The speed along the track loses the same quarter, from 10 to 7.5. It is read before any
    // frame runs, so nothing else can have changed it.
    EXPECT_NEAR(car.body->velocity().z, 7.5f, 1e-3);
    EXPECT_TRUE(drift.ploughed());
    // One second gives the drift time to sink to its flattened height, and would let any spin
    // passed to the car show in its heading.
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    EXPECT_NEAR(car.object.transform().eulerAngles().y, 0, 1e-3) << "the car keeps its heading";
    EXPECT_NEAR(drift.transform().localScale().y, drift.m_flattenedHeight, 1e-3);
}

} // namespace
} // namespace Kestro
