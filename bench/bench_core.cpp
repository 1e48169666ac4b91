/*
 * Times whole world frames with component hooks and coroutines running. The scene is built and
 * advanced by one untimed frame first, so the start-up work of that frame stays out of the
 * measured loop.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

class Spinner : public Component {
public:
    void OnUpdate() override { m_angle += 90.f * Time::deltaTime(); }
    float m_angle = 0;
};

// Holds ticks by reference across each suspension and never returns, so the variable must outlive
// every frame that resumes the routine.
Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

// A headless frame of a scene with 1,000 objects that have a per-frame hook and 100 running routines.
void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& spinner = GameObject::Create("spinner").AddComponent<Spinner>();
        if (i < 100) spinner.StartRoutine(Ticker(ticks));
    }
    world.Frame(1.0 / 60);
    for (auto _ : state)
        world.Frame(1.0 / 60);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
