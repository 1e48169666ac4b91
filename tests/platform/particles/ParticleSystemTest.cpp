/*
 * Steps particle systems in a small world with a fixed frame time and checks how many particles
 * live, where they are and how they look. A system plays as soon as its component is added but
 * emits only when a frame runs, so the tests change its settings between those two points.
 * Particles born in a frame have age 0 at its end, which shifts the expected ages by one frame.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// One eighth is exact in binary, so eight frames add up to exactly one second and ages and counts
// carry no rounding error.
constexpr double kFrame = 0.125;

class ParticleSystemTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    // Creates a system that emits only its burst at time 0 and then runs out its cycle of 1 s
    // without looping. The continuous rate is set to zero so that the count of the burst is the
    // whole count.
    ParticleSystem& Burst(int count, float lifetime) {
        auto& ps = GameObject::Create("burst").AddComponent<ParticleSystem>();
        ps.main.duration = 1;
        ps.main.looping = false;
        ps.main.startLifetime = ParticleRange::Constant(lifetime);
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {{0, count}};
        return ps;
    }

    World world;
};

TEST_F(ParticleSystemTest, ABurstSpawnsItsCountAndTheParticlesDieAfterTheirLifetime) {
    ParticleSystem& ps = Burst(30, 1);
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 30);
    // After eight frames the particles have aged seven times, 7 * 0.125 = 0.875. The ninth frame
    // brings them to their lifetime of 1 and removes them.
    Frames(7);
    EXPECT_EQ(ps.particleCount(), 30);
    for (const Particle& p : ps.particles())
        EXPECT_FLOAT_EQ(p.age, 0.875f);
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.isPlaying()) << "a finished non-looping system stops";
    EXPECT_EQ(world.Service<ParticleSimulation>().liveParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ContinuousRateLoopingCyclesAndTheLimit) {
    auto& ps = GameObject::Create("trail").AddComponent<ParticleSystem>();
    ps.main.duration = 1;
    // A lifetime of 10 s outlasts the three seconds run here, so no particle dies and the counts
    // only grow.
    ps.main.startLifetime = ParticleRange::Constant(10);
    ps.emission.rateOverTime = 20;
    ps.emission.bursts = {{0.5f, 3}};
    Frames(8);
    // One cycle gives 20 from the rate and 3 from the burst at 0.5 s.
    EXPECT_EQ(ps.particleCount(), 20 + 3);
    Frames(8);
    EXPECT_EQ(ps.particleCount(), 2 * 23) << "a looping system bursts again every cycle";
    ps.main.maxParticles = 50;
    Frames(8);
    // A third cycle would bring the total to 69; the limit holds it at 50.
    EXPECT_EQ(ps.particleCount(), 50);
}

TEST_F(ParticleSystemTest, StopPlayClearAndRestart) {
    auto& ps = GameObject::Create("fx").AddComponent<ParticleSystem>();
    ps.main.startLifetime = ParticleRange::Constant(10);
    // At 8 per second and 8 frames per second, one particle is born in each playing frame, so the
    // counts below equal the frames spent emitting.
    ps.emission.rateOverTime = 8;
    Frames(4);
    EXPECT_EQ(ps.particleCount(), 4);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive()) << "stopped emitting, particles still alive";
    Frames(4);
    EXPECT_EQ(ps.particleCount(), 4);
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    ps.Restart();
    Frames(2);
    EXPECT_EQ(ps.particleCount(), 2);
    // Clear removes the particles but leaves the system playing, unlike the stop that also clears.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());

    // A child system follows its parent's Play and Stop.
    auto& child = GameObject::Create("sparks", &ps.transform()).AddComponent<ParticleSystem>();
    // Set before the first frame, which is early enough to keep the child from starting by itself.
    child.main.playOnAwake = false;
    Frames(1);
    EXPECT_FALSE(child.isPlaying());
    ps.Stop();
    ps.Play();
    EXPECT_TRUE(child.isPlaying());
}

TEST_F(ParticleSystemTest, ColourOverLifetimeGravityAndWorldSpace) {
    ParticleSystem& ps = Burst(1, 1);
    ps.main.startColor = Color(1, 0.5f, 0, 1);
    ps.main.startSpeed = ParticleRange::Constant(0);
    ps.main.gravityModifier = 1;
    ps.main.simulationSpace = SimulationSpace::World;
    // Without a shape the particle is born at the system's own position, and with a speed of 0
    // only gravity moves it.
    ps.shape.enabled = false;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ps.transform().setPosition(Vector3(5, 0, 0));
    // After five frames the age is 4 * 0.125 = 0.5, half the lifetime, so alpha has fallen halfway
    // from 1 to 0. Green stays at 0.5 because the gradient multiplies the start colour and does
    // not replace it.
    Frames(5);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    EXPECT_LT(p.velocity.y, 0.f);
    ps.transform().setPosition(Vector3(-5, 0, 0));
    Frames(1);
    EXPECT_NEAR(ps.particles()[0].position.x, 5.f, 1e-4f)
        << "world-space particles stay where they were born";
}

TEST_F(ParticleSystemTest, ShapesKeepTheirBoundsAndASeedRepeatsTheParticles) {
    auto run = [&](ParticleShapeType type) {
        // Each run starts from the same seed, so two runs of one shape must give exactly equal
        // positions.
        Random::InitState(99);
        ParticleSystem& ps = Burst(200, 5);
        ps.main.startSpeed = ParticleRange::Between(1, 2);
        ps.shape.shapeType = type;
        ps.shape.radius = 2;
        ps.shape.angle = 30;
        Frames(1);
        std::vector<Vector3> positions;
        // Born in this frame's step, so still where they were born.
        for (const Particle& p : ps.particles())
            positions.push_back(p.position);
        for (const Particle& p : ps.particles()) {
            const float speed = glm::length(p.velocity);
            EXPECT_GE(speed, 1.f - 1e-4f);
            EXPECT_LE(speed, 2.f + 1e-4f);
            if (type == ParticleShapeType::Cone) {
                // The z part of the direction is the cosine of its angle to the cone's axis, so an
                // angle of at most 30 degrees means at least cos(30) = 0.866.
                EXPECT_GE(p.velocity.z / speed, std::cos(30 * Mathf::Deg2Rad) - 1e-4f);
            }
        }
        for (const Vector3& born : positions) {
            EXPECT_LE(glm::length(born), 2.f + 1e-4f);
            if (type == ParticleShapeType::Cone) {
                // The cone's births lie on its base disc, in the plane z = 0.
                EXPECT_NEAR(born.z, 0.f, 1e-4f);
            }
        }
        // The system is removed before the next run, which steps the same world. The positions
        // were copied out above, so they outlive it.
        Destroy(ps.gameObject());
        return positions;
    };
    for (ParticleShapeType type : {ParticleShapeType::Sphere, ParticleShapeType::Cone}) {
        const auto first = run(type);
        EXPECT_EQ(run(type), first);
    }
}

TEST_F(ParticleSystemTest, AShapeTypeOutOfRangeEmitsForwardFromTheCentre) {
    ParticleSystem& ps = Burst(5, 5);
    ps.main.startSpeed = ParticleRange::Constant(2);
    // A value that no enumerator has, as a damaged or newer data file could hold. The particles
    // must still get finite positions and the full speed of 2 along z.
    ps.shape.shapeType = static_cast<ParticleShapeType>(99);
    Frames(1);
    ASSERT_EQ(ps.particleCount(), 5);
    for (const Particle& p : ps.particles()) {
        EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
                    std::isfinite(p.position.z));
        EXPECT_NEAR(p.velocity.x, 0, 1e-5f);
        EXPECT_NEAR(p.velocity.y, 0, 1e-5f);
        EXPECT_NEAR(p.velocity.z, 2, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, AFinishedSystemCanDestroyItsObject) {
    // The particles live 0.25 s and are long dead after seven frames, but the stop action waits
    // for the end of the cycle in the eighth.
    ParticleSystem& ps = Burst(3, 0.25f);
    ps.main.stopAction = ParticleStopAction::Destroy;
    // The reference turns false once its object is destroyed, so it can be tested afterwards.
    Ref<GameObject> object(ps.gameObject());
    Frames(7);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(object) << "the cycle of 1 s is not over yet";
    Frames(1);
    EXPECT_FALSE(object);
}

} // namespace
