/*
 * Times the frame cost of thousands of running tweens in three shapes: plain float tweens, tweens
 * on transforms, and sequences. Each benchmark builds its own World, starts its tweens, then hands
 * one frame's work to MeasureFrames. That function reads g_allocations before and after the timed
 * loop, so the allocations made while setting up stay out of the reported figure.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

using namespace Engine;

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60;

template <class Body> void MeasureFrames(benchmark::State& state, TweenSystem& system, Body&& body) {
    system.Update(kFrame, kFrame); // every tween has read its start value
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        body();
        ++frames;
    }
    // The difference is cast before the division, so rare allocations still show: 5 over 1,000
    // frames report 0.005 rather than 0.
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["tweens"] = system.activeCount();
}

// 10,000 endless float tweens with the default ease, through a getter and a setter.
void BM_Update10kValueTweens(benchmark::State& state) {
    World world;
    // The tweens keep raw pointers into this vector, so it has its full size before the first
    // pointer is taken and must not be resized afterwards.
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // The durations cycle from 1 to 7 (i = 6 gives 7, i = 7 gives 1 again), which keeps the
        // tweens from all turning round in the same frame.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f + i % 7)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenSystem& system = Tweens::System();
    MeasureFrames(state, system, [&] { system.Update(kFrame, kFrame); });
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Update10kValueTweens)->Unit(benchmark::kMicrosecond);

// 10,000 tweens on 2,500 transforms (move, scale, Euler rotation, punch), run by whole headless frames.
void BM_Frame10kTransformTweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTweens / 4; ++i) {
        Transform& t = GameObject::Create("box").transform();
        Tweens::LocalMove(t, Vector3(1, 2, 3), 2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        Tweens::Scale(t, 2.f, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        Tweens::Rotate(t, Vector3(0, 180, 0), 3).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
        // The setter drops its value: the punch is computed from the live x but does not fight
        // LocalMove over the same position.
        Tweens::Punch([&t] { return t.localPosition().x; }, [](float) {}, 0.5f, 1e6f);
    }
    TweenSystem& system = Tweens::System();
    MeasureFrames(state, system, [&] { world.Frame(kFrame); });
}
BENCHMARK(BM_Frame10kTransformTweens)->Unit(benchmark::kMicrosecond);

// 1,000 endless sequences of ten steps each (10,000 tweens in all).
void BM_Update1kSequences(benchmark::State& state) {
    World world;
    std::vector<float> values(kTweens, 0.f);
    for (int s = 0; s < kTweens / 10; ++s) {
        Sequence sequence = Tweens::NewSequence();
        for (int i = 0; i < 10; ++i) {
            float* v = &values[s * 10 + i];
            // The steps last 0.10 to 0.19, so one pass of a sequence takes 1.45, or 87 frames of
            // 1/60.
            sequence.Append(Tweens::Value(0.f, 1.f, 0.1f + 0.01f * i, [v](float x) { *v = x; }));
        }
        sequence.SetLoops(-1);
    }
    TweenSystem& system = Tweens::System();
    MeasureFrames(state, system, [&] { system.Update(kFrame, kFrame); });
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Update1kSequences)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
