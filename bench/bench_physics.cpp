/*
 * Times a single physics step on a busy scene holding a driven car, trigger volumes and loose
 * spheres. The scene is built inside a live World, run through whole frames to get moving, and
 * then stepped directly through its PhysicsWorld, so other per-frame work is not timed. The
 * argument chooses whether the loose bodies may fall asleep.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;

// A car circling on four wheels among 200 static trigger volumes and 20 loose bodies.
void BuildTrack(bool bodiesMaySleep) {
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().setSize({400, 1, 400});

    // Ten columns by twenty rows, 3 units apart. The row uses integer division: coin 57 is in
    // column 7, row 5, at x = 6, z = -15.
    for (int i = 0; i < 200; ++i) {
        GameObject& coin = GameObject::Create("Coin");
        coin.transform().setPosition(
            {-15.f + 3.f * static_cast<float>(i % 10), 0.5f, -30.f + 3.f * (i / 10)});
        BoxCollider& volume = coin.AddComponent<BoxCollider>();
        volume.setIsTrigger(true);
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& penguin = GameObject::Create("Penguin");
        penguin.transform().setPosition(
            {-12.f + 6.f * static_cast<float>(i % 5), 0.5f, -12.f + 6.f * (i / 5)});
        penguin.AddComponent<SphereCollider>().setRadius(0.5f);
        RigidBody& body = penguin.AddComponent<RigidBody>();
        body.setMass(20);
        // With sleeping disallowed, all 20 bodies stay active in each step; otherwise those that
        // come to rest can drop out of the work.
        body.setSleepingAllowed(bodiesMaySleep);
    }

    GameObject& car = GameObject::Create("Car");
    car.transform().setPosition({0, 0.6f, -5});
    GameObject& chassis = GameObject::Create("Chassis", &car.transform());
    chassis.setTag("Player");
    chassis.transform().setLocalPosition({0, 0.4f, 0});
    chassis.AddComponent<BoxCollider>().setSize({1.8f, 0.5f, 4});
    for (const Vector3& at : {Vector3(-0.8f, 0, 1.3f), Vector3(0.8f, 0, 1.3f), Vector3(-0.8f, 0, -1.3f),
                              Vector3(0.8f, 0, -1.3f)}) {
        GameObject& holder = GameObject::Create("Wheel", &car.transform());
        holder.transform().setLocalPosition(at);
        WheelCollider& wheel = holder.AddComponent<WheelCollider>();
        wheel.setRadius(0.4f);
        wheel.setMotorTorque(150);
        // Only the two wheels at positive z steer. A fixed angle with constant torque keeps the
        // car turning instead of leaving the coins in a straight line.
        if (at.z > 0) wheel.setSteerAngle(25);
    }
    RigidBody& body = car.AddComponent<RigidBody>();
    body.setMass(1000);
    body.setDrag(0.5f);
    // A centre of mass below the car's origin makes it less likely to roll over in the constant
    // turn.
    body.setCenterOfMass({0, -0.5f, 0});
}

void BM_PhysicsStep(benchmark::State& state) {
    World world;
    world.clock().setFixedDeltaTime(kStep);
    BuildTrack(state.range(0) != 0);
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    // The frame length equals the fixed step, and 100 frames give 2 simulated seconds for the car
    // to pick up speed and the spheres to settle.
    for (int i = 0; i < 100; ++i)
        world.Frame(kStep);
    for (auto _ : state)
        physics.Step(kStep);
    // A reading taken after the last step, not an average over the run.
    state.counters["overlaps"] = static_cast<double>(physics.triggerOverlapCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->ArgName("bodiesMaySleep")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
