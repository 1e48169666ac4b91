// A whole level played headless by the bot: simulated seconds per wall-clock second. One game runs
// for the whole benchmark and loads the level again before every timed play, as it does between
// levels, so start-up and first-use loading (fonts, textures) stay out of the figure.
#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/LevelBot.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr long kMaxFramesPerLevel = 60 * 60;

bool LevelLoaded() {
    Kestro::GameManager* manager = Kestro::GameManager::Instance();
    return manager && manager->level() && !manager->inLoading();
}

void LoadLevel(Engine::App& app, int index) {
    for (int i = 0; i < 600 && !LevelLoaded(); ++i)
        app.Step();
    Kestro::ApplicationManager::datas().setLevelProgression(index);
    Kestro::GameManager::Instance()->SetTargetLevelAndLoadLevel();
    app.Step();
    // Back in the menu once the old level is gone, as the screens after a level leave the game.
    Kestro::GameManager::Instance()->setGameState(Kestro::GameState::InMenu);
    for (int i = 0; i < 600 && !LevelLoaded(); ++i)
        app.Step();
}

// Level `index` from its start to its end, timed; returns the frames of play simulated.
long PlayLevel(Engine::App& app) {
    auto& bot = app.world().CreateGameObject("Bot").AddComponent<Kestro::LevelBot>();
    bot.levelsToPlay = 1;
    bot.driveMenus = true;
    long frames = 0;
    while (!bot.finished() && frames < kMaxFramesPerLevel) {
        app.Step();
        ++frames;
    }
    Engine::Destroy(&bot.gameObject());
    return frames;
}

void BM_LevelPlayedByTheBot(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    const int index = static_cast<int>(state.range(0));
    const auto dir =
        std::filesystem::temp_directory_path() / ("frostshot-bench-" + std::to_string(::getpid()));
    Engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.string();
    long frames = 0;
    {
        Engine::App app(options);
        app.Start(Kestro::Content::SetupGame);
        // One untimed play first, so what a game loads on first use is loaded.
        LoadLevel(app, index);
        PlayLevel(app);
        for (auto _ : state) {
            state.PauseTiming();
            LoadLevel(app, index);
            state.ResumeTiming();
            frames += PlayLevel(app);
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
BENCHMARK(BM_LevelPlayedByTheBot)->Arg(0)->Arg(5)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
