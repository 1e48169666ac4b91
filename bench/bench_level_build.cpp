// Building and tearing down a level, from half to the whole of what the level loader allows: the
// time should grow with the level's length, no faster, and the largest level stay well under a second.
#include "content/LevelBuilder.h"
#include "content/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

using Kestro::Content::LevelLoader;
using Json = nlohmann::json;

// A level `fraction` of the longest allowed, with every list as full as the loader lets it be.
std::string LevelText(double fraction) {
    const double length = LevelLoader::kMaxTrackLength * fraction;
    const int segments = static_cast<int>(LevelLoader::kMaxSegments);
    Json level;
    level["track"]["width"] = 10;
    level["track"]["pieceLength"] = 4;
    // As many floes per side as the floe bound allows on the longest track.
    const int pieces = static_cast<int>(LevelLoader::kMaxTrackLength / 4) + segments;
    level["track"]["floesPerSide"] = static_cast<int>(LevelLoader::kMaxFloes) / (2 * pieces);
    for (int i = 0; i < segments; ++i)
        level["track"]["segments"].push_back({{"length", length / segments}, {"turn", i % 2 ? 3 : -3}});
    level["arrival"] = {{"along", length - 40}, {"length", 30}};
    const auto place = [&](std::size_t i, std::size_t count) { return 5 + (length - 50) * i / count; };
    for (std::size_t i = 0; i < LevelLoader::kMaxObjectsPerList; ++i) {
        level["coins"].push_back({{"along", place(i, LevelLoader::kMaxObjectsPerList)}, {"count", 2}});
        level["keys"].push_back({{"along", place(i, LevelLoader::kMaxObjectsPerList)}, {"side", 1}});
        for (const char* kind : {"igloos", "snowmen", "penguins"})
            level[kind].push_back(
                {{"along", place(i, LevelLoader::kMaxObjectsPerList)}, {"side", -2}, {"speedPercent", 10}});
        level["outOfMap"].push_back(
            {{"center", {30, 0, place(i, LevelLoader::kMaxObjectsPerList)}}, {"size", {4, 4, 4}}});
    }
    return level.dump();
}

void BM_LevelBuildAndTearDown(benchmark::State& state) {
    const double fraction = static_cast<double>(state.range(0)) / 100;
    auto definition = std::make_shared<const Kestro::Content::LevelDefinition>(
        LevelLoader::Parse(LevelText(fraction), "largest.json"));
    Engine::World world;
    std::size_t objects = 0;
    for (auto _ : state) {
        Engine::GameObject& level = Engine::Instantiate(Kestro::Content::LevelBuilder::Prefab(definition));
        world.Frame(1.0 / 60); // the creation hooks and the first physics step
        objects = level.transform().childCount();
        Engine::Destroy(&level);
        world.Frame(1.0 / 60);
    }
    state.counters["length_m"] = LevelLoader::kMaxTrackLength * fraction;
    state.counters["top_level_objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LevelBuildAndTearDown)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// What the start pays for the shipped levels: every file checked, none built. Run from the build folder;
// the first 24 (the game before it had a hundred) against all of them, as a ratio of the two times.
void BM_StartChecksTheShippedLevels(benchmark::State& state) {
    const std::filesystem::path shipped = "assets/levels";
    std::error_code error;
    if (!std::filesystem::is_directory(shipped, error)) {
        state.SkipWithError("run from the build folder: assets/levels is missing");
        return;
    }
    const std::filesystem::path folder = Engine::CreatePrivateTemporaryDirectory("frostshot-bench-levels-");
    const auto files = LevelLoader::ListDirectory(shipped);
    const std::size_t count = std::min<std::size_t>(files.size(), static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < count; ++i)
        std::filesystem::copy_file(files[i], folder / files[i].filename());
    std::size_t templates = 0;
    for (auto _ : state)
        templates = Kestro::Content::LevelBuilder::LoadPrefabs(folder, 4).size();
    std::filesystem::remove_all(folder, error);
    state.counters["levels"] = static_cast<double>(templates);
}
BENCHMARK(BM_StartChecksTheShippedLevels)->Arg(24)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
