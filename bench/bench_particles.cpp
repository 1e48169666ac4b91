/*
 * Measures one update of the particle simulation and the heap allocations it makes. Four emitters
 * are run through ordinary world frames until births and deaths balance; the timed loop then
 * drives the simulation service directly, which leaves the rest of the frame out of the figure.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
#include "support/AllocationCounter.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60;

// Four looping emitters that hold about 2,000 live particles between them: gravity, world space,
// colour over lifetime and random lifetimes, speeds and sizes.
void BM_Simulate2000Particles(benchmark::State& state) {
    World world;
    Random::InitState(1);
    for (int i = 0; i < 4; ++i) {
        auto& ps = GameObject::Create("emitter").AddComponent<ParticleSystem>();
        ps.main.startLifetime = ParticleRange::Between(1.9f, 2.1f);
        ps.main.startSpeed = ParticleRange::Between(1, 3);
        ps.main.startSize = ParticleRange::Between(0.1f, 0.3f);
        ps.main.gravityModifier = 0.5f;
        ps.main.simulationSpace = SimulationSpace::World;
        // Leaves room above the most an emitter can hold: 250 per second for at most 2.1 s is 525.
        // The mean lifetime of 2 s gives about 500 each.
        ps.main.maxParticles = 600;
        ps.emission.rateOverTime = 250;
        ps.shape.shapeType = i % 2 ? ParticleShapeType::Sphere : ParticleShapeType::Cone;
        ps.colorOverLifetime.enabled = true;
        ps.colorOverLifetime.color =
            Gradient({{Color(1, 1, 1), 0}, {Color(1, 0.5f, 0), 0.5f}, {Color(0.2f, 0, 0), 1}},
                     {{1, 0}, {1, 0.7f}, {0, 1}});
    }
    // 180 frames are 3 simulated seconds, longer than the longest lifetime, so particles are
    // already dying as fast as they are born.
    for (int i = 0; i < 180; ++i)
        world.Frame(kFrame); // reach the steady state
    ParticleSimulation& simulation = world.Service<ParticleSimulation>();
    // Read after the warm-up so that set-up and growth are not counted.
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        simulation.Run(FramePhase::Animation);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["live"] = simulation.liveParticleCount();
}
BENCHMARK(BM_Simulate2000Particles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
