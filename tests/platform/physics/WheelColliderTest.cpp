/*
 * Drives a four-wheeled car through stepped physics and compares its resting height, acceleration,
 * turning, braking, side slip and kinematic behaviour with figures worked out by hand. The fixture
 * builds the ground and the car anew for each test, and the tests then alternate between setting
 * torques, steering or friction and running the world for some seconds. Most tests run the car for
 * a moment first, so that it has dropped onto its springs before anything is measured. Expected
 * values are mostly ranges around simple formulas, since the simulation does not match them
 * exactly.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <vector>

namespace Engine {
namespace {

constexpr float kStep = 0.02f;
constexpr float kMass = 1000;
constexpr float kRadius = 0.4f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000;

class WheelColliderTest : public ::testing::Test {
protected:
    World world;
    RigidBody* car = nullptr;
    std::vector<WheelCollider*> wheels; // front left, front right, back left, back right

    void SetUp() override {
        world.clock().setFixedDeltaTime(kStep);
        GameObject& ground = GameObject::Create("Ground");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0 and heights can be
        // compared directly with the wheel radius.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().setSize({400, 1, 400});

        GameObject& root = GameObject::Create("Car");
        root.transform().setPosition({0, 1, 0});
        GameObject& chassis = GameObject::Create("Chassis", &root.transform());
        chassis.transform().setLocalPosition({0, 0.4f, 0});
        chassis.AddComponent<BoxCollider>().setSize({1.8f, 0.5f, 4});
        for (const Vector3& at : {Vector3(-0.8f, 0, 1.3f), Vector3(0.8f, 0, 1.3f), Vector3(-0.8f, 0, -1.3f),
                                  Vector3(0.8f, 0, -1.3f)}) {
            GameObject& holder = GameObject::Create("Wheel", &root.transform());
            holder.transform().setLocalPosition(at);
            WheelCollider& wheel = holder.AddComponent<WheelCollider>();
            wheel.setRadius(kRadius);
            wheel.setSuspensionDistance(kTravel);
            // The 0.5 puts the spring's rest length at half the travel, which the sag formula in
            // the resting test depends on.
            wheel.setSuspensionSpring({kSpring, 4500, 0.5f});
            wheels.push_back(&wheel);
        }
        car = &root.AddComponent<RigidBody>();
        car->setMass(kMass);
        car->setCenterOfMass({0, -0.5f, 0});
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame: 3 / 0.02 may land just under 150 in floats,
        // and a plain cast would then drop a frame.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Frame(kStep);
    }
    void SetMotor(float torque) {
        for (WheelCollider* wheel : wheels)
            wheel->setMotorTorque(torque);
    }
    void SetBrake(float torque) {
        for (WheelCollider* wheel : wheels)
            wheel->setBrakeTorque(torque);
    }
    void SetSteer(float degrees) {
        wheels[0]->setSteerAngle(degrees);
        wheels[1]->setSteerAngle(degrees);
    }
    float speed() const { return glm::length(car->velocity()); }
};

TEST_F(WheelColliderTest, CarRestsOnItsSprings) {
    Run(3.f);
    // Each spring carries a quarter of the weight beyond its rest length of half the travel.
    const float sag = kTravel * 0.5f - kMass * 9.81f / 4 / kSpring;
    // With these constants the sag is 0.15 - 2452.5 / 35000 = 0.08, so the root rests at about
    // 0.48.
    EXPECT_NEAR(car->position().y, kRadius + sag, 0.01f);
    EXPECT_LT(speed(), 0.01f);
    for (WheelCollider* wheel : wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, kRadius, 0.01f);
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, kMass * 9.81f / 4, kMass * 9.81f * 0.02f);
        EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    }
}

TEST_F(WheelColliderTest, MotorTorqueDrivesTheCarForwardAndSpinsTheWheels) {
    Run(1.f);
    SetMotor(400);
    Run(2.f);
    // Four wheels push 400 / 0.4 N each: about 4 m/s^2.
    EXPECT_GT(car->velocity().z, 6.f);
    // At 4 m/s^2 two seconds give about 8 m/s, so the window allows for some loss but hardly any
    // gain.
    EXPECT_LT(car->velocity().z, 8.5f);
    EXPECT_NEAR(car->position().x, 0.f, 0.05f);
    // A rolling wheel turns at v / r radians a second; at 8 m/s that is 20 rad/s, or about 191
    // rpm. A slipping wheel would miss this by more than the tolerance.
    EXPECT_NEAR(wheels[2]->rpm(), car->velocity().z / kRadius * 60 / (2 * Mathf::PI), 5.f);
    Vector3 position;
    Quaternion spun;
    wheels[2]->GetWorldPose(position, spun);
    EXPECT_GT(std::abs(glm::angle(spun)), 0.f);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCarTowardsPositiveX) {
    Run(1.f);
    SetMotor(300);
    SetSteer(20);
    Run(3.f);
    const float yaw = car->transform().eulerAngles().y;
    EXPECT_GT(yaw, 20.f);
    EXPECT_LT(yaw, 180.f);
    EXPECT_GT(car->position().x, 1.f);
    Vector3 position;
    Quaternion front;
    wheels[0]->GetWorldPose(position, front);
    const Vector3 heading = front * Vector3(0, 0, 1);
    // The front wheel's pose must hold the car's yaw plus its own steering angle. DeltaAngle gives
    // the yaw as a signed angle, the form atan2 also returns.
    EXPECT_NEAR(glm::degrees(std::atan2(heading.x, heading.z)), Mathf::DeltaAngle(0, yaw) + 20.f, 2.f);
}

TEST_F(WheelColliderTest, LargestBrakeTorqueStopsTheCarWithinAShortDistance) {
    Run(1.f);
    SetMotor(500);
    Run(2.f);
    const float launchSpeed = speed();
    // The motor gives 4 * 500 / 0.4 = 5000 N, about 10 m/s after two seconds. The test stops here
    // if the car is slow, because a short stop would then prove nothing.
    ASSERT_GT(launchSpeed, 8.f);
    SetMotor(0);
    // The largest float checks that an extreme torque locks the wheels without upsetting the
    // arithmetic or throwing them into reverse.
    SetBrake(FLT_MAX);
    const float start = car->position().z;
    Run(3.f);
    EXPECT_LT(speed(), 0.05f);
    // Locked tyres with a grip of 0.5 to 1 times the load stop within v^2 / (2 * 0.5 * g).
    EXPECT_LT(car->position().z - start, launchSpeed * launchSpeed / (2 * 0.5f * 9.81f));
    EXPECT_EQ(wheels[0]->rpm(), 0.f);
}

TEST_F(WheelColliderTest, AFullBrakeHoldsTheCarAgainstItsOwnMotor) {
    Run(1.f);
    SetMotor(500);
    SetBrake(FLT_MAX);
    const float start = car->position().z;
    Run(2.f);
    EXPECT_LT(speed(), 0.05f);
    EXPECT_NEAR(car->position().z, start, 0.05f);
    EXPECT_EQ(wheels[0]->rpm(), 0.f);
}

TEST_F(WheelColliderTest, LowSidewaysStiffnessLetsTheCarSlideWhenPushedSideways) {
    struct Case {
        float stiffness;
        float minRemaining, maxRemaining; // of the sideways speed after a second
    };
    // One car is used for both cases, so pose, velocities and friction are all set again in each
    // round.
    for (const Case& c : {Case{1.f, -0.2f, 0.2f}, Case{0.02f, 4.5f, 5.f}}) {
        // The height is close to the resting 0.48, so one second is enough to settle before the
        // push.
        car->setPosition({0, 0.45f, 0});
        car->setRotation(Quaternion(1, 0, 0, 0));
        car->setVelocity({0, 0, 0});
        car->setAngularVelocity({0, 0, 0});
        for (WheelCollider* wheel : wheels) {
            // This is a copy of the curve, so the changed stiffness has no effect until it is
            // handed back below.
            WheelFrictionCurve side = wheel->sidewaysFriction();
            side.stiffness = c.stiffness;
            wheel->setSidewaysFriction(side);
        }
        Run(1.f);
        car->setVelocity({5, 0, 0});
        Run(1.f);
        EXPECT_GE(car->velocity().x, c.minRemaining) << c.stiffness;
        EXPECT_LE(car->velocity().x, c.maxRemaining) << c.stiffness;
    }
}

TEST_F(WheelColliderTest, KinematicCarIsNotPushedByItsWheels) {
    car->setIsKinematic(true);
    car->setPosition({0, 0.5f, 0});
    SetMotor(1000);
    Run(1.f);
    // Exact equality is meant: a dynamic car would sink from 0.5 towards 0.48 and drive off under
    // its motor.
    EXPECT_EQ(car->position(), Vector3(0, 0.5f, 0));
    // Wheels still find the ground to show their suspension.
    EXPECT_TRUE(wheels[0]->isGrounded());
}

} // namespace
} // namespace Engine
