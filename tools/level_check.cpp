// Plays every shipped level with the bot, several seeds each, and reports how often it wins.
// Usage: level_check [--runs N] [--level I] ; exit code 1 when some level is never won.
#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/LevelBot.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// One headless run of the game from a fresh data directory: level `index`, one attempt by the bot.
bool BotWins(int index, std::uint64_t seed) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("frostshot-check-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(index) + "-" + std::to_string(seed));
    Engine::AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dir.string();
    bool won = false;
    {
        Engine::App app(options);
        app.Start(Kestro::Content::SetupGame);
        auto ready = [] {
            Kestro::GameManager* manager = Kestro::GameManager::Instance();
            return manager && manager->level() && !manager->inLoading();
        };
        for (int i = 0; i < 600 && !ready(); ++i)
            app.Step();
        Kestro::ApplicationManager::datas().setLevelProgression(index);
        Kestro::GameManager::Instance()->SetTargetLevelAndLoadLevel();
        app.Step();
        for (int i = 0; i < 600 && !ready(); ++i)
            app.Step();
        auto& bot = app.world().CreateGameObject("Bot").AddComponent<Kestro::LevelBot>();
        bot.levelsToPlay = 1;
        for (int i = 0; i < 60 * 40 && !bot.finished(); ++i)
            app.Step();
        won = bot.finished() && bot.results().front().won && bot.results().front().levelIndex == index;
        app.Finish();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return won;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 20, only = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--level") only = std::atoi(argv[i + 1]);
    }
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    int count = 0;
    {
        Engine::AppOptions options;
        options.headless = true;
        Engine::App probe(options);
        probe.Start(Kestro::Content::SetupGame);
        count = static_cast<int>(Kestro::ApplicationManager::assets().levels().size());
        probe.Finish();
    }
    bool allWon = true;
    for (int level = 0; level < count; ++level) {
        if (only >= 0 && level != only) continue;
        int wins = 0;
        for (int seed = 1; seed <= runs; ++seed)
            wins += BotWins(level, static_cast<std::uint64_t>(seed)) ? 1 : 0;
        std::printf("level %2d: %2d / %d won\n", level + 1, wins, runs);
        allWon &= wins > 0;
    }
    return allWon ? 0 : 1;
}
