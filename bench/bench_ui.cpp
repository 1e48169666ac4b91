// UI costs per frame on a canvas of 500 elements: layout after a change, hit tests of 10 pointers, and
// the quads the renderer would submit.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

constexpr int kRows = 50;
constexpr int kPerRow = 9; // 50 rows + 450 cells = 500 elements

// Rows stretched across the screen, each laying out its cells with a horizontal layout group.
struct Scene500 {
    World world;
    std::vector<Vector2> pointers;

    Scene500() {
        Log::SetLevel(LogLevel::Error);
        world.SetScreenSize(1080, 1920);
        auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
        for (int r = 0; r < kRows; ++r) {
            auto& row = GameObject::Create("row", &canvas.transform()).AddComponent<RectTransform>();
            row.setAnchors({0, 0}, {1, 0});
            row.setPivot({0.5f, 0});
            row.setSizeDelta({-40, 30});
            row.setAnchoredPosition({0, 20.f + r * 37});
            row.gameObject().AddComponent<Image>();
            auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
            layout.setChildControl(true, true);
            layout.setSpacing(4);
            for (int c = 0; c < kPerRow; ++c) {
                auto& cell = GameObject::Create("cell", &row).AddComponent<RectTransform>();
                cell.gameObject().AddComponent<Image>();
                if (c % 3 == 0) cell.gameObject().AddComponent<Button>();
            }
        }
        for (int i = 0; i < 10; ++i)
            pointers.emplace_back(60.f + i * 100, 40.f + i * 170);
        Canvas::ForceUpdateCanvases();
    }

    // A change that moves every element: the screen size flips between two shapes.
    void Change(bool wide) { world.SetScreenSize(wide ? 1200 : 1080, 1920); }
};

void BM_LayoutAfterChange(benchmark::State& state) {
    Scene500 scene;
    bool wide = false;
    for (auto _ : state) {
        scene.Change(wide = !wide);
        Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_LayoutAfterChange)->Unit(benchmark::kMicrosecond);

// Ten fingers held down and moving a pixel each frame, through the input and the event system.
struct TenFingers {
    InputSystem& input;
    EventSystem& events;
    const std::vector<Vector2>& at;
    float wiggle = 0;

    explicit TenFingers(Scene500& scene)
        : input(InputSystem::Of(scene.world)), events(EventSystem::Of(scene.world)), at(scene.pointers) {
        for (int i = 0; i < 10; ++i)
            input.PressTouch(i, at[i]);
        Step();
    }
    void Step() {
        wiggle = wiggle > 0 ? 0.f : 1.f;
        for (int i = 0; i < 10; ++i)
            input.MoveTouch(i, at[i] + Vector2(wiggle, 0));
        input.Run(FramePhase::Input);
        events.Run(FramePhase::Input);
    }
};

void BM_HitTestTenFingers(benchmark::State& state) {
    Scene500 scene;
    TenFingers fingers(scene);
    for (auto _ : state)
        fingers.Step();
}
BENCHMARK(BM_HitTestTenFingers)->Unit(benchmark::kMicrosecond);

// The figure that matters: one frame's layout after a change plus ten fingers through the event system.
void BM_LayoutAndTenFingersFrame(benchmark::State& state) {
    Scene500 scene;
    TenFingers fingers(scene);
    bool wide = false;
    for (auto _ : state) {
        scene.Change(wide = !wide);
        fingers.Step();
    }
}
BENCHMARK(BM_LayoutAndTenFingersFrame)->Unit(benchmark::kMicrosecond);

// A query from game code: a fresh list of graphics, then one raycast.
void BM_RaycastQuery(benchmark::State& state) {
    Scene500 scene;
    EventSystem& events = EventSystem::Of(scene.world);
    for (auto _ : state)
        benchmark::DoNotOptimize(events.Raycast(scene.pointers[3]));
}
BENCHMARK(BM_RaycastQuery)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    Scene500 scene;
    UIDrawList list;
    auto& registry = CanvasRegistry::Of(scene.world);
    for (auto _ : state) {
        registry.BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
