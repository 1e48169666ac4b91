// A whole level played headless by the bot: simulated seconds per wall-clock second, from the tap on the
// menu's start to the level's end. One game runs for the whole benchmark; between timed plays the bot
// goes through the screens back to the menu and the level is loaded again, so start-up, the screens and
// first-use loading (fonts, textures) stay out of the figure. The straight levels of growing length play
// the same first hundred metres with ever more objects beyond: their time per frame should not grow.
#include "content/GameSetup.h"
#include "content/LevelBuilder.h"
#include "content/LevelLoader.h"
#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/storage/AtomicFile.h"
#include "support/LevelRuns.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>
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

// A straight track of `length` metres, won at the same place whatever the length, with a row of coins
// and an obstacle every 25 m and a key every 100 m from just past the arrival, and floes all along.
Engine::Prefab StraightLevel(int length) {
    using Json = nlohmann::json;
    Json level;
    level["track"]["width"] = 10;
    for (int laid = 0; laid < length; laid += 500) // a segment is at most 1000 m
        level["track"]["segments"].push_back({{"length", std::min(500, length - laid)}});
    level["slingshot"] = {{"maxShootDistance", 266.9}};
    level["arrival"] = {{"along", 22}, {"length", 60}};
    const char* kinds[] = {"igloos", "snowmen", "penguins"};
    for (int along = 90, i = 0; along < length - 10; along += 25, ++i) {
        level["coins"].push_back({{"along", along}, {"side", 2}, {"count", 5}});
        level[kinds[i % 3]].push_back({{"along", along + 10}, {"side", -2}, {"speedPercent", 20}});
        if (i % 4 == 0) level["keys"].push_back({{"along", along + 5}, {"side", 0}});
    }
    return Kestro::Content::LevelBuilder::Prefab(std::make_shared<const Kestro::Content::LevelDefinition>(
        Kestro::Content::LevelLoader::Parse(level.dump(), "straight.json")));
}

// Plays level `index` of the game `setup` makes, `worn` with an accessory and a trail, for every
// iteration; returns the frames played.
template <class Setup> long PlayTimed(benchmark::State& state, Setup setup, int index, bool worn) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-bench-");
    Engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.string();
    long frames = 0;
    {
        Engine::App app(options);
        app.Start(setup);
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
    return frames;
}

// The frames played, and the benchmark's time (wall or CPU, as it is set to measure) per frame.
void ReportFrames(benchmark::State& state, long frames) {
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frame_us"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// range(0): the level; range(1): 1 to play it wearing an accessory and a trail.
void BM_LevelPlayedByTheBot(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const long frames = PlayTimed(state, Kestro::Content::SetupGame, index, state.range(1) != 0);
    ReportFrames(state, frames);
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelPlayedByTheBot)
    ->ArgsProduct({{0, 5, 11}, {0, 1}})
    ->ArgNames({"level", "worn"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// range(0): the straight level's length in metres, the game's only level. Timed in CPU time, which
// other work on a shared machine disturbs less than the wall clock.
void BM_StraightLevelByLength(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    const auto setup = [length](Engine::World& world, const Engine::AppOptions&) {
        Kestro::Content::GameContent content =
            Kestro::Content::LoadGameContent(Engine::AssetDirectory::path());
        content.assets->gameLevels = {StraightLevel(length)};
        Kestro::Content::SetupGameWith(world, std::move(content));
    };
    ReportFrames(state, PlayTimed(state, setup, 0, false));
    state.counters["length_m"] = length;
}
BENCHMARK(BM_StraightLevelByLength)
    ->ArgName("length_m")
    ->Arg(130)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
