/*
 * Runs the physics components through whole world frames and checks the poses, velocities,
 * raycasts and trigger notifications that come out. The fixture sets the fixed step and builds
 * boxes and balls as game objects; Run then advances the world in frames as long as one step. The
 * trigger tests add a volume and a vehicle whose collider sits on a child object, and read what
 * the TriggerLog components on them recorded. Some checks follow a call with no frame between,
 * which pins that the effect must be immediate.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Serves as both the fixed step and the frame length, so one frame stands for one step. Expected
// values count on it: a force of 10 on a mass of 4 gives 10 / 4 * 0.02 = 0.05 after a single
// frame.
constexpr float kStep = 0.02f;
// Layers a game would name; the engine only counts them.
constexpr int kVehicleLayer = 2, kNearLayer = 4, kFarLayer = 5;

// Records the trigger notifications an object receives.
class TriggerLog : public Component {
public:
    // Holds copies of the other object's name, tag and layer from the moment of the call, because
    // that object may be destroyed before the test reads the entry.
    struct Entry {
        bool enter;
        std::string other;
        std::string tag;
        int layer;
    };
    std::vector<Entry> entries;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        entries.push_back(
            {true, other.gameObject().name(), other.gameObject().tag(), other.gameObject().layer()});
        // Runs after the entry is stored, so a handler that destroys objects or changes colliders
        // cannot lose the record of its own call.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        entries.push_back(
            {false, other.gameObject().name(), other.gameObject().tag(), other.gameObject().layer()});
    }
    int count(bool enter) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.enter == enter ? 1 : 0;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    World world;

    void SetUp() override { world.clock().setFixedDeltaTime(kStep); }
    void Run(float seconds) {
        // Rounds to the nearest frame. A quotient such as 0.6 / 0.02 may land just below 30 in
        // float, and plain truncation would then drop a frame.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Frame(kStep);
    }
    // Adds no RigidBody, so the box is static until a test gives it one or parents it under one.
    // Size is the full edge length: {1, 1, 1} reaches 0.5 from the centre each way.
    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(position);
        object.AddComponent<BoxCollider>().setSize(size);
        return object;
    }
    // A static slab whose top face is at y = 0.
    GameObject& Ground() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    // Returns the body rather than the object; the object is reached through gameObject(). With a
    // radius of 0.5 a ball at rest on the ground has its centre at y = 0.5.
    RigidBody& Ball(const std::string& name, const Vector3& position, float mass = 1) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(position);
        object.AddComponent<SphereCollider>().setRadius(0.5f);
        RigidBody& body = object.AddComponent<RigidBody>();
        body.setMass(mass);
        return body;
    }
};

TEST_F(PhysicsTest, BodyFallsUnderGravity) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    RigidBody& ball = Ball("Ball", {0, 100, 0});
    Run(1.f);
    // Velocity is exact for the step's integrator; the position carries its (n + 1) / n error.
    EXPECT_NEAR(ball.velocity().y, -9.81f, 0.01f);
    // Velocity is advanced before position, so 50 steps fall 9.81 * 0.02 * 0.02 * (1 + 2 + ... +
    // 50) = 9.81 * 0.0004 * 1275 = 5.003, which is 9.81 / 2 * 51 / 50.
    EXPECT_NEAR(100 - ball.transform().position().y, 9.81f / 2 * 51.f / 50.f, 0.01f);
}

TEST_F(PhysicsTest, FallDistanceMatchesHalfGTSquaredWithAFineStep) {
    // Replaces the step from SetUp. 250 frames of 0.004 s make the same second, and the excess
    // shrinks to 251 / 250, or 0.4 %, inside the 1 % allowed.
    world.clock().setFixedDeltaTime(0.004f);
    RigidBody& ball = Ball("Ball", {0, 100, 0});
    for (int i = 0; i < 250; ++i)
        world.Frame(0.004);
    EXPECT_NEAR(100 - ball.position().y, 9.81f / 2, 9.81f / 2 * 0.01f);
}

TEST_F(PhysicsTest, GravityIsSettableAndCanBeSwitchedOffPerBody) {
    Physics::setGravity({0, -2, 0});
    RigidBody& ball = Ball("Ball", {0, 10, 0});
    RigidBody& floating = Ball("Floating", {5, 10, 0});
    floating.setUseGravity(false);
    Run(1.f);
    EXPECT_NEAR(ball.velocity().y, -2.f, 0.01f);
    // Compared exactly: without gravity or a push the body must not drift at all.
    EXPECT_EQ(floating.position(), Vector3(5, 10, 0));
}

TEST_F(PhysicsTest, KinematicBodyStaysPutAndFollowsItsTransform) {
    RigidBody& body = Ball("Kinematic", {0, 5, 0});
    body.setIsKinematic(true);
    Run(1.f);
    EXPECT_EQ(body.position(), Vector3(0, 5, 0));
    EXPECT_EQ(body.velocity(), Vector3(0));

    // No frame runs between this move and the ray, so the query itself has to see the new
    // transform. The ball's top is at 5 + 0.5 = 5.5.
    body.transform().setPosition({3, 5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), &body);
}

TEST_F(PhysicsTest, ForceModesChangeVelocity) {
    struct Case {
        ForceMode mode;
        bool atOnce;
        float expected; // speed for a push of 10 on a body of mass 4
    };
    // Impulse is divided by the mass at once, 10 / 4 = 2.5, and VelocityChange ignores the mass,
    // giving 10. Force and Acceleration act over the next step, 0.05 and 0.2, so before that frame
    // the velocity must still read zero.
    for (const Case& c : {Case{ForceMode::Impulse, true, 2.5f}, Case{ForceMode::VelocityChange, true, 10.f},
                          Case{ForceMode::Force, false, 10.f / 4 * kStep},
                          Case{ForceMode::Acceleration, false, 10.f * kStep}}) {
        RigidBody& body = Ball("Body", {0, 0, 0}, 4);
        body.setUseGravity(false);
        body.AddForce({10, 0, 0}, c.mode);
        if (!c.atOnce) {
            EXPECT_EQ(body.velocity().x, 0.f);
            world.Frame(kStep);
        }
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        Destroy(body.gameObject());
        // A frame of no length lets the destruction happen before the next case puts its body at
        // the same spot, where the two would otherwise collide.
        world.Frame(0);
    }
}

TEST_F(PhysicsTest, ImpulseOnKinematicBodyDoesNothingAndLaunchAfterSwitchingGivesJOverM) {
    RigidBody& car = Ball("Car", {0, 1, 0}, 800);
    car.setIsKinematic(true);
    car.AddForce({0, 0, 1600}, ForceMode::Impulse);
    EXPECT_EQ(car.velocity(), Vector3(0));
    // The push given while kinematic must be dropped, not saved up: the second one alone gives
    // 1600 / 800 = 2, and a remembered first one would make it 4.
    car.setIsKinematic(false);
    car.AddForce({0, 0, 1600}, ForceMode::Impulse);
    EXPECT_NEAR(car.velocity().z, 2.f, 1e-5f);
}

TEST_F(PhysicsTest, DynamicBodyWritesItsPoseAndTeleportsWhenItsTransformMoves) {
    RigidBody& ball = Ball("Ball", {0, 10, 0});
    ball.setUseGravity(false);
    ball.setVelocity({1, 0, 0});
    Run(1.f);
    EXPECT_NEAR(ball.transform().position().x, 1.f, 1e-3f);
    // A teleport keeps the velocity. The ball still moves at 1 along x, so one frame later it is
    // expected at 50 + 0.02, and the same holds for the move through the body below.
    ball.transform().setPosition({50, 10, 0});
    world.Frame(kStep);
    EXPECT_NEAR(ball.position().x, 50.f + kStep, 1e-3f);
    ball.setPosition({-20, 10, 0});
    world.Frame(kStep);
    EXPECT_NEAR(ball.position().x, -20.f + kStep, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
    RigidBody& ball = Ball("Ball", {0, 10, 0});
    // Gravity stays switched on, so the unchanged height shows that a frozen axis wins over it.
    // The x axis is free and covers 1 * 0.5 s = 0.5, while the torque must leave no spin.
    ball.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    ball.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    ball.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Run(0.5f);
    EXPECT_NEAR(ball.position().y, 10.f, 1e-5f);
    EXPECT_NEAR(ball.position().x, 0.5f, 1e-3f);
    EXPECT_EQ(ball.angularVelocity(), Vector3(0));
}

TEST_F(PhysicsTest, DragSlowsABody) {
    RigidBody& ball = Ball("Ball", {0, 10, 0});
    ball.setUseGravity(false);
    ball.setDrag(1);
    ball.setVelocity({10, 0, 0});
    Run(1.f);
    // Drag of 1 over one second leaves 10 / e = 3.68. Damping by a factor of 0.98 a step would
    // give 10 * 0.98^50 = 3.64, which the tolerance of 0.05 still takes in.
    EXPECT_NEAR(ball.velocity().x, 10.f * std::exp(-1.f), 0.05f);
}

TEST_F(PhysicsTest, RestingBodyFallsThroughWhenTheGroundColliderIsSwitchedOff) {
    GameObject& ground = Ground();
    RigidBody& ball = Ball("Ball", {0, 2, 0});
    Run(4.f);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
    // Nothing acts on the resting ball directly, so losing its support has to be enough to set it
    // moving. A second of free fall from 0.5 ends near -4.5, well below the limit of -3.
    ground.GetComponent<BoxCollider>()->setEnabled(false);
    Run(1.f);
    EXPECT_LT(ball.position().y, -3.f);
}

TEST_F(PhysicsTest, ChildCollidersJoinTheNearestBodyAbove) {
    Ground();
    GameObject& root = GameObject::Create("Root");
    root.transform().setPosition({0, 3, 0});
    RigidBody& body = root.AddComponent<RigidBody>();
    GameObject& child = GameObject::Create("Child", &root.transform());
    child.transform().setLocalPosition({0, -1, 0});
    BoxCollider& box = child.AddComponent<BoxCollider>();
    Run(3.f);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    // The child box rests on the ground, carrying the body a metre above its own centre.
    EXPECT_NEAR(root.transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(box.bounds().min().y, 0.f, 0.02f);

    // A static box moved under the body joins it; moved out again it is static.
    GameObject& cargo = Box("Cargo", {10, 0.5f, 0}, {1, 1, 1});
    world.Frame(kStep);
    EXPECT_EQ(cargo.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    cargo.transform().SetParent(&root.transform(), false);
    // Puts the cargo beside the child box, not into it: centred 1.5 to the side, it begins at 1.0.
    // With the root at a height of 1.5 its underside is level with the ground.
    cargo.transform().setLocalPosition({1.5f, -1, 0});
    world.Frame(kStep);
    EXPECT_EQ(cargo.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    RaycastHit hit;
    // At this offset the cargo lies above the ground, so the ray meets it first and must report
    // the root's body, although the cargo has none of its own.
    ASSERT_TRUE(Physics::Raycast(root.transform().position() + Vector3(1.5f, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody(), &body);
    cargo.transform().SetParent(nullptr, false);
    cargo.transform().setPosition({20, 0.5f, 0});
    world.Frame(kStep);
    EXPECT_EQ(cargo.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, AColliderMovedThroughAnAncestorIsFoundWhereItIsAndAMovedOneGoneIsForgotten) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
    box.transform().SetParent(&holder.transform());
    GameObject& doomed = Box("Doomed", {3, 0, 5}, {1, 1, 1});
    world.Frame(kStep);
    RaycastHit hit;
    // Only the holder moves: the box under it must follow into the simulation.
    holder.transform().setPosition({0, 0, 20});
    doomed.transform().setPosition({3, 0, 30});
    Destroy(doomed); // moved and gone in one frame: the step must not touch it
    world.Frame(kStep);
    // The box has left z = 5 and is found at 5 + 20 = 25, carried by its parent. The destroyed one
    // must not turn up at z = 30, the place it was moved to just before it went.
    EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({0, 5, 25}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &box);
    EXPECT_FALSE(Physics::Raycast({3, 5, 30}, {0, -1, 0}, hit));
}

TEST_F(PhysicsTest, RaycastHonoursLayerMaskAndTriggers) {
    GameObject& near = Box("Near", {0, 0, 5}, {1, 1, 1});
    near.setLayer(kNearLayer);
    GameObject& far = Box("Far", {0, 0, 10}, {1, 1, 1});
    far.setLayer(kFarLayer);
    GameObject& volume = Box("Volume", {0, 0, 2}, {1, 1, 1});
    volume.GetComponent<BoxCollider>()->setIsTrigger(true);

    RaycastHit hit;
    // The volume at z = 2 is nearer, but by default the ray passes through triggers. It stops at
    // the near box, whose front face is at 5 - 0.5 = 4.5, which is why a ray of length 4.4 further
    // down finds nothing.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Only(kFarLayer)));
    EXPECT_EQ(&hit.collider->gameObject(), &far);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Everything(),
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(&hit.collider->gameObject(), &volume);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));

    // The sphere covers z from 5.4 to 6.6: it touches the near box, which ends at 5.5, and misses
    // the far one, which begins at 9.5. The wider sphere below covers 4.5 to 10.5 and reaches
    // both, so there the mask decides.
    const auto found = Physics::OverlapSphere({0, 0, 6}, 0.6f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &near);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 3, LayerMask::Only(kNearLayer)).size(), 1u);
}

// Triggers ------------------------------------------------------------------------------------------

class TriggerTest : public PhysicsTest {
protected:
    // These point to objects and components the world owns. SetUp fills them afresh for each test,
    // and a pointer is of no use once a test has destroyed its object.
    GameObject* zone = nullptr;
    GameObject* car = nullptr;
    GameObject* body = nullptr;
    TriggerLog* zoneLog = nullptr;
    TriggerLog* carLog = nullptr;
    TriggerLog* bodyLog = nullptr;

    // The base call comes first, as it sets the fixed step. The zone then spans z from 4 to 6, and
    // the vehicle starts at the origin, outside it.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = &Box("Zone", {0, 0, 5}, {4, 4, 2});
        zone->GetComponent<BoxCollider>()->setIsTrigger(true);
        zone->setTag("Finish");
        zoneLog = &zone->AddComponent<TriggerLog>();
        // A body whose collider sits on a child object, as on the vehicle.
        body = &GameObject::Create("Vehicle");
        RigidBody& rb = body->AddComponent<RigidBody>();
        rb.setUseGravity(false);
        bodyLog = &body->AddComponent<TriggerLog>();
        car = &GameObject::Create("Chassis", &body->transform());
        car->setTag("Player");
        car->setLayer(kVehicleLayer);
        car->AddComponent<BoxCollider>();
        carLog = &car->AddComponent<TriggerLog>();
    }
    RigidBody& rb() { return *body->GetComponent<RigidBody>(); }
};

TEST_F(TriggerTest, EnterOnceExitOnceWithTheOtherCollidersTagAndLayer) {
    rb().setVelocity({0, 0, 5});
    Run(0.6f); // the chassis enters at z = 3.5 and is inside from 0.7 s to 1.3 s
    EXPECT_EQ(zoneLog->count(true), 0);
    // At a speed of 5 the vehicle is at z = 3 after 0.6 s, at 5.5 after 1.1 s and at 10.5 after
    // 2.1 s, so the three groups of checks fall before, inside and beyond the zone.
    Run(0.5f);
    ASSERT_EQ(zoneLog->count(true), 1);
    EXPECT_EQ(zoneLog->entries[0].other, "Chassis");
    EXPECT_EQ(zoneLog->entries[0].tag, "Player");
    EXPECT_EQ(zoneLog->entries[0].layer, kVehicleLayer);
    EXPECT_EQ(zoneLog->count(false), 0);
    Run(1.f);
    EXPECT_EQ(zoneLog->count(true), 1);
    EXPECT_EQ(zoneLog->count(false), 1);
    // Both the collider's object and the body's object hear about the volume.
    for (TriggerLog* log : {carLog, bodyLog}) {
        ASSERT_EQ(log->entries.size(), 2u);
        EXPECT_TRUE(log->entries[0].enter);
        EXPECT_EQ(log->entries[0].tag, "Finish");
        EXPECT_FALSE(log->entries[1].enter);
    }
}

TEST_F(TriggerTest, DisablingDeactivatingOrDestroyingTheOtherColliderEndsTheOverlap) {
    rb().setPosition({0, 0, 5});
    Run(0.1f);
    ASSERT_EQ(zoneLog->count(true), 1);

    // The exit is counted with no frame in between, so disabling has to end the overlap within the
    // call, as deactivating does below. A new enter needs a step to find the overlap again.
    car->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(zoneLog->count(false), 1);
    Run(0.1f);
    EXPECT_EQ(zoneLog->count(true), 1);
    car->GetComponent<BoxCollider>()->setEnabled(true);
    Run(0.1f);
    EXPECT_EQ(zoneLog->count(true), 2);

    car->SetActive(false);
    EXPECT_EQ(zoneLog->count(false), 2);
    car->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(zoneLog->count(true), 3);

    Destroy(*body);
    Run(0.1f);
    EXPECT_EQ(zoneLog->count(false), 3);
    // Beyond the exit being reported, the pair itself has to be gone from the world's bookkeeping
    // once the collider is destroyed.
    EXPECT_EQ(PhysicsWorld::Of(world).triggerOverlapCount(), 0u);
}

TEST_F(TriggerTest, HandlersMayDestroyEitherSide) {
    int enters = 0;
    // The handler belongs to a component on the zone and destroys that zone while it runs, along
    // with the vehicle. The counter lives in the test, so it can still be read when the log is
    // gone.
    zoneLog->onEnter = [&](Collider& other) {
        ++enters;
        Destroy(other.attachedRigidbody()->gameObject());
        Destroy(*zone);
    };
    rb().setPosition({0, 0, 5});
    Run(0.2f);
    EXPECT_EQ(enters, 1);

    EXPECT_EQ(world.Find("Vehicle"), nullptr);
    EXPECT_EQ(world.Find("Zone"), nullptr);
}

TEST_F(PhysicsTest, AVolumeOnARestingBodyOverAStaticColliderFollowsMovesAndShapeChanges) {
    // A penguin's volume over the ice: the overlap is worked out again only when one side changes.
    GameObject& penguin = Box("Penguin", {0, 0, 5}, {1, 1, 1});
    penguin.GetComponent<BoxCollider>()->setIsTrigger(true);
    penguin.AddComponent<RigidBody>().setIsKinematic(true);
    TriggerLog& log = penguin.AddComponent<TriggerLog>();
    GameObject& ice = Box("Ice", {0, -0.8f, 5}, {4, 1, 4});
    // The ice's top is at -0.8 + 0.5 = -0.3 and the penguin's underside at -0.5, so they overlap
    // by 0.2. The longer run after it must neither repeat the enter nor lose the overlap.
    Run(0.1f);
    ASSERT_EQ(log.count(true), 1);
    EXPECT_EQ(log.entries[0].other, "Ice");
    Run(0.2f);
    EXPECT_EQ(log.count(true), 1);
    EXPECT_EQ(log.count(false), 0);

    ice.transform().setPosition({0, -0.8f, 20});
    Run(0.1f);
    EXPECT_EQ(log.count(false), 1);
    ice.transform().setPosition({0, -0.8f, 5});
    Run(0.1f);
    EXPECT_EQ(log.count(true), 2);

    // The ice shrinks away from under the penguin where it stands.
    ice.transform().setPosition({1.8f, -0.8f, 5});
    // The ice now reaches from x = -0.2 to 3.8 and still meets the penguin, which ends at 0.5, so
    // no exit is due yet. Cut to a width of 1 it begins at 1.3, and the overlap ends.
    Run(0.1f);
    EXPECT_EQ(log.count(false), 1);
    ice.GetComponent<BoxCollider>()->setSize({1, 1, 1});
    Run(0.1f);
    EXPECT_EQ(log.count(false), 2);
}

TEST_F(PhysicsTest, AKinematicBodyWithoutShapeMovesAndCollidesOnceItGetsOne) {
    GameObject& floe = GameObject::Create("Floe");
    RigidBody& body = floe.AddComponent<RigidBody>();
    body.setIsKinematic(true);
    // Without a collider the body must still carry its transform along, while rays find nothing
    // there to hit.
    for (int i = 1; i <= 5; ++i) {
        body.setPosition({0, 0, static_cast<float>(i)});
        Run(kStep);
    }
    EXPECT_FLOAT_EQ(floe.transform().position().z, 5);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.f));

    floe.AddComponent<BoxCollider>().setSize({1, 1, 1});
    Run(kStep);
    body.setPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Moving into a ball, it pushes the ball as a kinematic body should.
    RigidBody& ball = Ball("Ball", {0, 0, 10});
    ball.setUseGravity(false);
    // The target moves 0.2 a frame, a speed of 10, and ends at 8 + 0.2 * 24 = 12.8. The box's
    // front, half a unit ahead, meets the ball's near side at 9.5 on the way and has to drive it
    // past 10.5.
    for (int i = 0; i < 25; ++i) {
        body.MovePosition({0, 0, 8 + 0.2f * static_cast<float>(i)});
        Run(kStep);
    }
    EXPECT_GT(ball.transform().position().z, 10.5f);
}

TEST_F(TriggerTest, TriggerTurnedSolidStopsReportingAndPushes) {
    // A penguin: a kinematic body with a trigger, made a solid dynamic body when hit.
    GameObject& penguin = Box("Penguin", {0, 0, 10}, {1, 1, 1});
    penguin.GetComponent<BoxCollider>()->setIsTrigger(true);
    RigidBody& penguinBody = penguin.AddComponent<RigidBody>();
    penguinBody.setIsKinematic(true);
    TriggerLog& log = penguin.AddComponent<TriggerLog>();
    // Makes the body dynamic and its collider solid from inside the notification. The pair that
    // was a trigger overlap then has to become a contact that pushes, with no second enter.
    log.onEnter = [&](Collider& other) {
        if (!other.gameObject().CompareTag("Player")) return;
        penguinBody.setIsKinematic(false);
        penguin.GetComponent<BoxCollider>()->setIsTrigger(false);
    };
    // Takes the zone out of the way, so the vehicle meets nothing but the penguin.
    Destroy(*zone);
    rb().setMass(50);
    rb().setPosition({0, 0, 8});
    rb().setVelocity({0, 0, 5});
    Run(1.f);
    EXPECT_EQ(log.count(true), 1);
    EXPECT_GT(penguinBody.velocity().z, 1.f);
    EXPECT_GT(penguin.transform().position().z, 11.f);
}

} // namespace
} // namespace Engine
