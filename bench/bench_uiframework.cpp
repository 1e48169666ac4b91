/*
 * Measures two moving parts of the game's UI over whole world frames: panels that slide and fade
 * in turn, and currency counters that count up. Both benchmarks create their objects under one
 * canvas inside a batch, fill in the component fields by hand, and end the batch before they open
 * a panel or start a count. The timed loop then triggers new work whenever the earlier animation
 * has had its time, so the frames measured are busy ones.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace Kestro::UI;

constexpr double kFrame = 1.0 / 60;
constexpr int kContainers = 20;
constexpr int kCounters = 50;
// Long enough for a show (0.4 s) and the other panel's hide to finish.
constexpr int kFramesPerOpening = 36;

// OpenPanel picks its panel by type, so the two panels need distinct classes even though neither
// adds anything to AUIPanel.
class FirstPanel : public AUIPanel {};
class SecondPanel : public AUIPanel {};

// Builds one stretched panel under the canvas with kContainers animated boxes and a click blocker,
// and wires the pointers between them. The caller has the batch open and still has to put the
// returned panel into the manager's list.
template <class Panel>
Panel& BuildPanel(Engine::World& world, Engine::Transform& canvas, const std::string& name) {
    Engine::GameObject& object = world.CreateGameObject(name, &canvas);
    Engine::RectTransform::Ensure(object).Stretch();
    auto& panel = object.AddComponent<Panel>();
    for (int i = 0; i < kContainers; ++i) {
        Engine::GameObject& box = world.CreateGameObject(name + std::to_string(i), &object.transform());
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(box);
        // The boxes are stacked 80 apart: box 0 sits at 0 and box 19 at 1520.
        rect.setAnchoredPosition({0, 80.f * i});
        box.AddComponent<Engine::Image>();
        auto& container = box.AddComponent<MoveAndFadeRect>();
        container.m_rectTfm = &rect;
        container.m_canvasGroup = &box.AddComponent<Engine::CanvasGroup>();
        // Neighbours hide towards opposite sides: even boxes go to -1200, odd ones to 1200.
        container.m_HideOffset = {i % 2 ? 1200.f : -1200.f, 0};
        panel.m_containerMoveArray.emplace_back(&container);
    }
    panel.m_blockClickGO = &world.CreateGameObject(name + "Blocker", &object.transform());
    return panel;
}

// Two panels of 20 sliding and fading containers, opened in turn: every frame one shows while the other
// hides, as when the player moves between screens.
void BM_OpenAndClosePanelWith20AnimatedContainers(benchmark::State& state) {
    Engine::World world;
    world.BeginBatch();
    Engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    FirstPanel& first = BuildPanel<FirstPanel>(world, canvas.transform(), "First");
    SecondPanel& second = BuildPanel<SecondPanel>(world, canvas.transform(), "Second");
    auto& manager = canvas.AddComponent<MainSceneUIManager>();
    manager.m_panels = {&first, &second};
    world.EndBatch();
    // The first panel is shown at once, before timing, so the opening at frame 0 of the loop
    // already has a panel to hide.
    manager.OpenPanel<FirstPanel>({.showInstant = true});
    long frames = 0;
    bool showingSecond = false;
    for (auto _ : state) {
        // 36 frames of 1/60 make 0.6 s per opening. Frame 0 flips the flag and opens the second
        // panel, frame 36 the first, frame 72 the second again.
        if (frames % kFramesPerOpening == 0) {
            showingSecond = !showingSecond;
            if (showingSecond)
                manager.OpenPanel<SecondPanel>();
            else
                manager.OpenPanel<FirstPanel>();
            // The history is not what is measured; keep it from growing.
            manager.SetCurrentPanelAsRoot();
        }
        world.Frame(kFrame);
        ++frames;
    }
    // The integer division counts the openings whose 36 frames have all run: 100 frames report 2,
    // although a third began at frame 72.
    state.counters["openings"] = static_cast<double>(frames / kFramesPerOpening);
}
BENCHMARK(BM_OpenAndClosePanelWith20AnimatedContainers)->Unit(benchmark::kMicrosecond);

// Fifty counters counting at once, each restarted with a new target when its count ends, so every
// frame writes fifty compact numbers. With argument 1 each changed text is also laid out again, as the
// renderer does before drawing it.
void BM_FiftyCurrencyCountersCounting(benchmark::State& state) {
    const bool layOut = state.range(0) != 0;
    Engine::World world;
    world.BeginBatch();
    Engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    std::vector<CurrencyCounter*> counters;
    std::vector<Engine::Text*> texts;
    for (int i = 0; i < kCounters; ++i) {
        Engine::GameObject& object =
            world.CreateGameObject("Counter" + std::to_string(i), &canvas.transform());
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(object);
        auto& text = world.CreateGameObject("Text", &object.transform()).AddComponent<Engine::Text>();
        auto& counter = object.AddComponent<CurrencyCounter>();
        // The counter writes to the text it is given here; the same text is kept in texts so that
        // the loop can lay it out afterwards.
        counter.m_counterTextArray = {&text};
        texts.push_back(&text);
        counter.m_rectTransformParent = &rect;
        counter.m_iconRect =
            &Engine::RectTransform::Ensure(world.CreateGameObject("Icon", &object.transform()));
        counters.push_back(&counter);
    }
    world.EndBatch();
    // One target is shared by all the counters and grows only when a counter restarts. The first
    // restart gets 124457 and the next 247914, so no two counts end on the same number.
    std::uint64_t target = 1000;
    long frames = 0;
    for (auto _ : state) {
        for (CurrencyCounter* counter : counters)
            if (!counter->isCounting()) counter->UpdateDisplay(target += 123457);
        world.Frame(kFrame);
        // This comes after the frame, so the layout sees the text the counters have just written.
        if (layOut)
            for (Engine::Text* text : texts)
                benchmark::DoNotOptimize(text->layout());
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    // Reports 1 when the texts have a font and 0 when they have none, so that runs with and
    // without one can be told apart.
    state.counters["font"] = texts.front()->font() ? 1 : 0;
}
BENCHMARK(BM_FiftyCurrencyCountersCounting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
