// Heap allocations per frame once a level has loaded, headless and (on a display) through the SDL window
// and the GL backend: idle in the menu with the level behind it, and a level played by the bot from its
// start to its end. Every frame counts, those that start routines, tweens, bursts or saves included: one
// that allocates fails the benchmark, prints the call stacks of what allocated and the program exits
// with 1. What a game loads or pools on first use is loaded by a first, uncounted, play.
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
#include "support/AllocationCounter.h"
#include "support/LevelRuns.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

using namespace BenchLevels;

bool g_anyFrameAllocated = false;

bool LevelInPlay() {
    Kestro::GameManager* manager = Kestro::GameManager::Instance();
    return manager && manager->level() && !manager->inLoading() &&
           manager->gameState() == Kestro::GameState::InGame;
}

// The functions of one call stack, inlined ones too: those of this program through one run of addr2line
// where the machine has it, the others by their symbol.
void PrintStack(void* const* frames, int depth) {
    Dl_info program{};
    dladdr(reinterpret_cast<void*>(&PrintStack), &program);
    std::string command = std::string("addr2line -C -f -i -p -e '") + program.dli_fname + "'";
    std::string others;
    // The first frame is the counter itself.
    for (int f = 1; f < depth; ++f) {
        Dl_info info{};
        if (dladdr(frames[f], &info) && info.dli_fbase == program.dli_fbase) {
            char offset[32]; // inside the call, so one byte before the return address
            std::snprintf(offset, sizeof offset, " 0x%zx",
                          static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(frames[f]) -
                                                   reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1));
            command += offset;
        } else {
            others += std::string("      ") + (info.dli_sname ? info.dli_sname : "?") + "\n";
        }
    }
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, pipe))
            std::fprintf(stderr, "      %s", line);
        pclose(pipe);
    }
    std::fputs(others.c_str(), stderr);
}

void PrintTracedAllocations() {
    const AllocationTrace& trace = g_allocationTrace;
    for (int i = 0; i < trace.kept; ++i) {
        std::fprintf(stderr, "  %ld allocations from:\n", trace.stacks[i].count);
        PrintStack(trace.stacks[i].frames, trace.stacks[i].depth);
    }
    if (trace.untraced > 0) std::fprintf(stderr, "  %ld allocations from other places\n", trace.untraced);
}

struct FrameCount {
    long frames = 0;
    long allocations = 0;
    long framesThatAllocated = 0;
    void Add(const FrameCount& other) {
        frames += other.frames;
        allocations += other.allocations;
        framesThatAllocated += other.framesThatAllocated;
    }
};

// Steps one frame and counts it unless `counts` (asked after the frame) says it is not one to count;
// the call stacks of what a counted frame allocated are kept.
template <class Counts> void CountFrame(Engine::App& app, FrameCount& count, Counts counts) {
    static AllocationTrace traceBefore; // large: kept out of the stack
    traceBefore = g_allocationTrace;
    const long allocationsBefore = g_allocations.load();
    g_tracingAllocations = true;
    app.Step();
    g_tracingAllocations = false;
    const long made = g_allocations.load() - allocationsBefore;
    if (!counts()) {
        g_allocationTrace = traceBefore;
        return;
    }
    ++count.frames;
    count.allocations += made;
    if (made > 0) ++count.framesThatAllocated;
}

// One level from its start in play to its end. The frame that ends the level (results, saving, the
// next screens) is not one of play.
FrameCount PlayLevel(Engine::App& app, Kestro::LevelBot& bot, bool count) {
    const std::size_t played = bot.results().size();
    for (long i = 0; i < kMaxFramesPerLevel && !LevelInPlay(); ++i)
        app.Step();
    FrameCount result;
    for (long i = 0; i < kMaxFramesPerLevel && bot.results().size() == played; ++i) {
        if (!count) {
            app.Step();
            continue;
        }
        CountFrame(app, result, [&] { return bot.results().size() == played && LevelInPlay(); });
    }
    return result;
}

Engine::AppOptions Options(const std::filesystem::path& dir, bool windowed) {
    Engine::AppOptions options;
    options.headless = !windowed;
    options.unthrottled = true;
    options.seed = 1;
    options.dataDir = dir.string();
    return options;
}

bool NoDisplay(benchmark::State& state, bool windowed) {
    if (!windowed || std::getenv("DISPLAY")) return false;
    state.SkipWithError("no display (run it under xvfb-run)");
    return true;
}

void Report(benchmark::State& state, const FrameCount& counted) {
    state.counters["frames"] = static_cast<double>(counted.frames);
    state.counters["allocs_per_frame"] =
        counted.frames ? static_cast<double>(counted.allocations) / static_cast<double>(counted.frames) : 0;
    if (counted.allocations == 0) return;
    g_anyFrameAllocated = true;
    PrintTracedAllocations();
    const std::string figures = std::to_string(counted.allocations) + " heap allocations in " +
                                std::to_string(counted.framesThatAllocated) + " of " +
                                std::to_string(counted.frames) + " frames";
    state.SkipWithError(figures.c_str());
}

// range(0): the level; range(1): 1 to draw through the window and the GL backend.
void BM_AllocationsPerFrameOfPlay(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    const int level = static_cast<int>(state.range(0));
    const bool windowed = state.range(1) != 0;
    if (NoDisplay(state, windowed)) return;
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-bench-");
    FrameCount counted;
    {
        Engine::App app(Options(dir, windowed));
        app.Start(Kestro::Content::SetupGame);
        LoadLevel(app, level);
        Kestro::LevelBot& bot =
            app.world().CreateGameObject("Bot").AddComponent<Kestro::ScreenBot>().levelBot();
        PlayLevel(app, bot, false);
        for (auto _ : state) {
            state.PauseTiming();
            LoadLevel(app, level);
            g_allocationTrace = {};
            state.ResumeTiming();
            counted.Add(PlayLevel(app, bot, true));
        }
        app.Finish();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    Report(state, counted);
}
BENCHMARK(BM_AllocationsPerFrameOfPlay)
    ->ArgsProduct({{0, 5, 11}, {0, 1}})
    ->ArgNames({"level", "windowed"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The menu with the first level loaded behind it, nobody touching the screen; range(0): windowed.
void BM_AllocationsPerIdleFrame(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    constexpr int kSettleFrames = 180, kCountedFrames = 300;
    const bool windowed = state.range(0) != 0;
    if (NoDisplay(state, windowed)) return;
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-bench-");
    FrameCount counted;
    {
        Engine::App app(Options(dir, windowed));
        app.Start(Kestro::Content::SetupGame);
        for (long i = 0; i < kMaxFramesPerLevel && !InMenuWithTheLevelLoaded(); ++i)
            app.Step();
        for (int i = 0; i < kSettleFrames; ++i)
            app.Step();
        for (auto _ : state)
            for (int i = 0; i < kCountedFrames; ++i)
                CountFrame(app, counted, [] { return true; });
        app.Finish();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    Report(state, counted);
}
BENCHMARK(BM_AllocationsPerIdleFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("windowed")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

// Exits with 1 when a frame allocated, so a script can fail on it.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_anyFrameAllocated ? 1 : 0;
}
