#include "gameplay/bot/LevelBot.h"

#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/vehicle/CarController.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

struct RunCase {
    float distance, shootDistance, speedLoss;
};

// The strength the bot picks launches the car at the speed whose constant slow-down ends the run at
// the distance asked for.
TEST(LevelBot, StrengthForDistanceRunsTheCarThatFar) {
    const RunCase cases[] = {{40, 320, 1000}, {100, 300, 600}, {12, 100, 1000}, {150, 520, 2000}};
    constexpr float mass = 1, gravity = -9.81f, radius = 0.4f;
    for (const RunCase& c : cases) {
        const float strength =
            LevelBot::StrengthForDistance(c.distance, c.shootDistance, mass, gravity, radius, c.speedLoss);
        const float impulse =
            Slingshot::SimulateForceFromDistance(c.shootDistance, Slingshot::kLaunchFriction, mass, gravity) *
            strength;
        const float speed = Slingshot::SimulateSpeedFromForce(impulse, mass);
        const float deceleration = c.speedLoss * radius * CarController::kDegreesToRadians;
        EXPECT_NEAR(speed * speed / (2 * deceleration), c.distance, c.distance * 1e-4f) << c.distance;
    }
    EXPECT_FLOAT_EQ(LevelBot::StrengthForDistance(-5, 320, mass, gravity, radius, 1000), 0);
}

} // namespace
} // namespace Kestro
