/*
 * Checks steering and driving of the car, the switching of the ragdoll and the following camera.
 * Every test builds its objects in a fresh World and advances it by hand, so angles and distances
 * can be worked out from the speeds and frame times used. Touches go in through the world's
 * InputSystem before the frame that should react to them.
 */
#include "gameplay/vehicle/CarControllerV2.h"
#include "gameplay/vehicle/CustomCameraFollow.h"
#include "gameplay/vehicle/Ragdoll.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Engine::Vector3;

constexpr float kFrame = 1.f / 60;

// Zero faces +z and positive angles turn towards +x; the result lies between -180 and 180 degrees.
float Yaw(const Engine::Transform& transform) {
    const Vector3 forward = transform.forward();
    return std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg;
}

struct SwerveCase {
    float fingerMove; // pixels in one frame
    float expectedYaw;
};

TEST(CarControllerV2, AFingerSwerveTurnsTheCarWithinTheLimitPerFrame) {
    // 0.5 degrees per pixel per second: 60 px in a frame is 0.5 degrees, 600 px is capped at 1.
    const SwerveCase cases[] = {{60, 0.5f}, {-60, -0.5f}, {600, 1.f}, {-600, -1.f}, {0, 0.f}};
    for (const SwerveCase& c : cases) {
        Engine::World world;
        auto& car = world.CreateGameObject("Car").AddComponent<CarControllerV2>();
        auto& input = Engine::InputSystem::Of(world);
        // The first frame only sets the starting point of the finger. The swerve is then measured
        // from there, in the second frame.
        input.PressTouch(0, {300, 200});
        world.Frame(kFrame);
        input.MoveTouch(0, {300 + c.fingerMove, 200});
        world.Frame(kFrame);
        EXPECT_NEAR(Yaw(car.transform()), c.expectedYaw, 1e-3) << c.fingerMove << " px";
        // The stored factor is the raw finger movement: for 600 px it stays 600 although the turn
        // is capped at 1 degree.
        EXPECT_FLOAT_EQ(car.m_moveFactorX, c.fingerMove);
    }
}

TEST(CarControllerV2, TheCarDrivesAlongItsHeadingAndStraightensOnceTheFingerLifts) {
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Car");
    auto& body = object.AddComponent<Engine::RigidBody>();
    body.setUseGravity(false);
    object.AddComponent<Engine::BoxCollider>();
    auto& car = object.AddComponent<CarControllerV2>();
    car.m_rb = &body;
    car.SetAcceleration(8);
    // With a yaw of 30 the speed of 8 splits into x = 4 and z of about 6.93.
    object.transform().setEulerAngles({0, 30, 0});
    world.Frame(kFrame);
    world.Frame(0.02f);
    const Vector3 velocity = body.velocity();
    EXPECT_NEAR(glm::length(velocity), 8, 1e-3);
    EXPECT_NEAR(std::atan2(velocity.x, velocity.z) * Engine::Mathf::Rad2Deg, 30, 1.f);

    auto& input = Engine::InputSystem::Of(world);
    // The finger lifts where it went down, so the touch itself adds no turn.
    input.PressTouch(0, {100, 100});
    world.Frame(kFrame);
    input.ReleaseTouch(0, {100, 100});
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(car.m_moveFactorX, 0);
    // At 40 degrees a second, 30 degrees of yaw are gone after 0.75 s, not before.
    for (int i = 0; i < 30; ++i)
        world.Frame(kFrame);
    // Half a second takes off about 20 of the 30 degrees, so some 10 should be left. The second
    // half second is more than enough for the rest.
    EXPECT_GT(std::abs(Yaw(object.transform())), 2.f);
    for (int i = 0; i < 30; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(Yaw(object.transform()), 0, 0.5f);
}

struct RagdollParts {
    Engine::RigidBody* body;
    Engine::BoxCollider* collider;
};

RagdollParts AddPart(Engine::World& world, Ragdoll& ragdoll, const char* name) {
    Engine::GameObject& part = world.CreateGameObject(name);
    part.transform().SetParent(&ragdoll.transform());
    auto& body = part.AddComponent<Engine::RigidBody>();
    auto& collider = part.AddComponent<Engine::BoxCollider>();
    // The ragdoll switches exactly what is in these two lists, so a part has to be entered in
    // both.
    ragdoll.m_ragdollRbs.push_back(&body);
    ragdoll.m_ragdollCols.push_back(&collider);
    return {&body, &collider};
}

// In this component the state true makes the bodies kinematic and turns their colliders off, and
// false does the reverse.
TEST(Ragdoll, SwitchingFlipsEveryBodyAndColliderOnlyOnAChange) {
    Engine::World world;
    Engine::GameObject& root = world.CreateGameObject("Penguin");
    auto& ragdoll = root.AddComponent<Ragdoll>();
    const RagdollParts a = AddPart(world, ragdoll, "Arm");
    const RagdollParts b = AddPart(world, ragdoll, "Leg");

    // The parts keep their own initial settings here, which shows that the call compares with the
    // stored state and does not look at the parts.
    ragdoll.SetRagdollState(true); // already on by default: nothing changes
    EXPECT_FALSE(a.body->isKinematic());
    EXPECT_TRUE(a.collider->enabled());

    ragdoll.SetRagdollState(false);
    for (const RagdollParts& p : {a, b}) {
        EXPECT_FALSE(p.body->isKinematic());
        EXPECT_TRUE(p.collider->enabled());
    }
    ragdoll.SetRagdollState(true);
    for (const RagdollParts& p : {a, b}) {
        EXPECT_TRUE(p.body->isKinematic());
        EXPECT_FALSE(p.collider->enabled());
    }
    EXPECT_TRUE(ragdoll.ragdollEnabled());

    auto& animator = root.AddComponent<Engine::Animator>();
    // The animator is set opposite to the flag: false turns it on together with the colliders,
    // true turns it off and makes the bodies kinematic.
    ragdoll.RagdollAnimatorSwitch(&animator, false);
    EXPECT_TRUE(animator.enabled());
    EXPECT_TRUE(a.collider->enabled());
    ragdoll.RagdollAnimatorSwitch(&animator, true);
    EXPECT_FALSE(animator.enabled());
    EXPECT_TRUE(b.body->isKinematic());
}

TEST(Ragdoll, OffByDefaultSwitchesThePartsOffWhenCreated) {
    Engine::World world;
    Engine::GameObject& root = world.CreateGameObject("Penguin");
    root.SetActive(false); // as a template builds it: the fields are set before creation runs
    auto& ragdoll = root.AddComponent<Ragdoll>();
    ragdoll.m_enabledByDefault = false;
    Engine::GameObject& part = world.CreateGameObject("Body");
    auto& body = part.AddComponent<Engine::RigidBody>();
    // Starts kinematic so that switching off at creation makes a visible difference.
    body.setIsKinematic(true);
    // The part is not a child of the root and has no collider; being in the body list is enough
    // for it to be switched.
    ragdoll.m_ragdollRbs.push_back(&body);
    root.SetActive(true);
    EXPECT_FALSE(ragdoll.ragdollEnabled());
    EXPECT_FALSE(body.isKinematic());
}

TEST(CustomCameraFollow, EasesTowardsThePointBehindTheTargetAndLooksAtIt) {
    Engine::World world;
    Engine::GameObject& target = world.CreateGameObject("Car");
    target.transform().setPosition({10, 0, 0});
    target.transform().setEulerAngles({0, 90, 0}); // facing +x: "behind" is towards -x
    auto& follow = world.CreateGameObject("Camera").AddComponent<CustomCameraFollow>();
    follow.m_target = &target.transform();
    follow.m_offset = {0, 2, -4};
    follow.m_translateSpeed = 25; // half the way per 0.02 s step
    follow.m_rotationSpeed = 50;  // the whole turn in one step
    world.Frame(0.02f);
    // The offset turns with the target: 4 behind a car at x = 10 facing +x is x = 6, and 2 up
    // stays 2 up.
    const Vector3 goal(6, 2, 0);
    // The camera starts at the origin, so a half step ends at (3, 1, 0).
    EXPECT_NEAR(glm::distance(follow.transform().position(), goal * 0.5f), 0, 1e-3);
    // Each further step halves what is left, so after 30 the remaining distance is far below the
    // tolerance.
    for (int i = 0; i < 30; ++i)
        world.Frame(0.02f);
    EXPECT_NEAR(glm::distance(follow.transform().position(), goal), 0, 1e-3);
    const Vector3 look = glm::normalize(target.transform().position() - follow.transform().position());
    // A dot product of 1 between two unit vectors means that they point the same way.
    EXPECT_NEAR(glm::dot(follow.transform().forward(), look), 1, 1e-4);
}

} // namespace
} // namespace Kestro
