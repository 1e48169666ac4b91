// A whole level played headless by the bot: simulated seconds per wall-clock second.
#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/LevelBot.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

bool LevelLoaded() {
    Kestro::GameManager* manager = Kestro::GameManager::Instance();
    return manager && manager->level() && !manager->inLoading();
}

// Level `index` from its start to its end; the start-up and the loading are not timed. Returns the
// frames of play simulated.
long PlayLevel(benchmark::State& state, int index, std::uint64_t seed) {
    state.PauseTiming();
    const auto dir =
        std::filesystem::temp_directory_path() / ("frostshot-bench-" + std::to_string(::getpid()));
    Engine::AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dir.string();
    long frames = 0;
    {
        Engine::App app(options);
        app.Start(Kestro::Content::SetupGame);
        auto step = [&] {
            app.Step();
            ++frames;
        };
        while (!LevelLoaded() && frames < 600)
            step();
        Kestro::ApplicationManager::datas().setLevelProgression(index);
        Kestro::GameManager::Instance()->SetTargetLevelAndLoadLevel();
        step();
        while (!LevelLoaded() && frames < 1200)
            step();
        auto& bot = app.world().CreateGameObject("Bot").AddComponent<Kestro::LevelBot>();
        bot.levelsToPlay = 1;
        frames = 0;
        state.ResumeTiming();
        while (!bot.finished() && frames < 60 * 60)
            step();
        state.PauseTiming();
        app.Finish();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    state.ResumeTiming();
    return frames;
}

void BM_LevelPlayedByTheBot(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    const int index = static_cast<int>(state.range(0));
    long frames = 0;
    std::uint64_t seed = 1;
    for (auto _ : state)
        frames += PlayLevel(state, index, seed++);
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelPlayedByTheBot)->Arg(0)->Arg(5)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
