// A whole level played headless by the bot: simulated seconds per wall-clock second, from the tap on the
// menu's start to the level's end. One game runs for the whole benchmark; between timed plays the bot
// goes through the screens back to the menu and the level is loaded again, so start-up, the screens and
// first-use loading (fonts, textures) stay out of the figure.
#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/AtomicFile.h"
#include "support/LevelRuns.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

using namespace BenchLevels;

// The level from the menu to its end, timed; returns the frames simulated.
long PlayLevel(Engine::App& app, Kestro::LevelBot& bot) {
    const std::size_t played = bot.results().size();
    long frames = 0;
    while (bot.results().size() == played && frames < kMaxFramesPerLevel) {
        app.Step();
        ++frames;
    }
    return frames;
}

// Owns and wears the item of that id, as the shop would.
void Wear(int type, const std::string& id) {
    Kestro::GameDatas& datas = Kestro::ApplicationManager::datas();
    const auto& items = datas.GetUnlockableContentArray(type);
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<std::size_t>(i)].id == id) {
            datas.UnlockContent(type, i);
            datas.SetCurrentUnlockableContent(type, i);
        }
}

// range(0): the level; range(1): 1 to play it wearing an accessory and a trail.
void BM_LevelPlayedByTheBot(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    const int index = static_cast<int>(state.range(0));
    const bool worn = state.range(1) != 0;
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-bench-");
    Engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.string();
    long frames = 0;
    {
        Engine::App app(options);
        app.Start(Kestro::Content::SetupGame);
        for (int i = 0; i < 600 && !LevelLoaded(); ++i)
            app.Step();
        if (worn) {
            Wear(1, "accessory_penguin_buddy");
            Wear(2, "trail_flames");
        }
        // One untimed play first, so what a game loads on first use is loaded.
        LoadLevel(app, index);
        Kestro::LevelBot& bot =
            app.world().CreateGameObject("Bot").AddComponent<Kestro::ScreenBot>().levelBot();
        PlayLevel(app, bot);
        for (auto _ : state) {
            state.PauseTiming();
            LoadLevel(app, index);
            state.ResumeTiming();
            frames += PlayLevel(app, bot);
        }
        app.Finish();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelPlayedByTheBot)
    ->ArgsProduct({{0, 5, 11}, {0, 1}})
    ->ArgNames({"level", "worn"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
