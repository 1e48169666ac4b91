// Plays every shipped level with the bot, several seeds each, and reports how often it wins.
// Usage: level_check [--runs N] [--level I] [--trace SEED]; exit code 1 when some level is never won,
// 2 for a bad command line. I counts from 0 (the report names levels from 1).
// --trace prints the car's place on the track every half second of one run (with --level).
#include "LevelCheckOptions.h"
#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/app/App.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One line of the trace: time, place along and across the track, speed, wheel speed, game state.
void TraceCar(int frame) {
    Kestro::GameManager* manager = Kestro::GameManager::Instance();
    Kestro::Level* level = manager ? manager->level() : nullptr;
    Kestro::CarController* car = level ? level->car() : nullptr;
    Kestro::TrackLayout* layout = level ? level->GetComponent<Kestro::TrackLayout>() : nullptr;
    if (!car || !layout || !car->m_rb || !car->m_isDriving) return;
    const Engine::Vector3 position = car->transform().position();
    const Engine::Vector2 place = layout->path.Project(position);
    const Engine::Vector3 velocity = car->m_rb->velocity();
    const Engine::Vector3 forward = car->transform().forward();
    std::printf("t %5.2f along %6.1f side %5.2f (half width %.1f) speed %5.1f heading %6.1f travel %6.1f "
                "track %6.1f wheel %7.0f steer %5.1f %s\n",
                frame / 60.0, place.x, place.y, layout->path.width() * 0.5f, glm::length(velocity),
                std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg,
                std::atan2(velocity.x, velocity.z) * Engine::Mathf::Rad2Deg, layout->path.HeadingAt(place.x),
                car->m_maxAcceration,
                car->m_wheels.empty() || !car->m_wheels[0].collider ? 0.f
                                                                    : car->m_wheels[0].collider->steerAngle(),
                Kestro::GameStateName(manager->gameState()));
}

// One headless run of the game from a fresh data directory: level `index`, one attempt by the bot, which
// starts it from the menu as a player would.
bool BotWins(int index, std::uint64_t seed, bool trace = false) {
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-check-");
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
        auto& bot = app.world().CreateGameObject("Bot").AddComponent<Kestro::ScreenBot>().levelBot();
        bot.levelsToPlay = 1;
        for (int i = 0; i < 60 * 60 && !bot.finished(); ++i) {
            app.Step();
            if (trace && i % 6 == 0) TraceCar(i);
        }
        won = bot.finished() && bot.results().front().won && bot.results().front().levelIndex == index;
        app.Finish();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return won;
}

} // namespace

int main(int argc, char** argv) {
    const Kestro::Tools::LevelCheckParse parsed = Kestro::Tools::ParseLevelCheckOptions(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "level_check: %s\nusage: level_check [--runs N] [--level I] [--trace SEED]\n",
                     parsed.error.c_str());
        return 2;
    }
    const int runs = parsed.options->runs, only = parsed.options->level,
              traceSeed = parsed.options->traceSeed;
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    int count = 0;
    // The probe too runs on a directory of its own: a check never reads or writes a player's save.
    const std::filesystem::path probeDir = Engine::CreatePrivateTemporaryDirectory("frostshot-check-");
    try {
        Engine::AppOptions options;
        options.headless = true;
        options.dataDir = probeDir.string();
        Engine::App probe(options);
        probe.Start(Kestro::Content::SetupGame);
        count = static_cast<int>(Kestro::ApplicationManager::assets().levels().size());
        probe.Finish();
    } catch (const Engine::DataError& error) {
        std::fprintf(stderr, "level_check: %s\n", error.what());
        std::filesystem::remove_all(probeDir);
        return 2;
    }
    std::filesystem::remove_all(probeDir);
    if (const std::string error = Kestro::Tools::LevelOutOfRange(*parsed.options, count); !error.empty()) {
        std::fprintf(stderr, "level_check: %s\n", error.c_str());
        return 2;
    }
    if (traceSeed > 0 && only >= 0) {
        const bool won = BotWins(only, static_cast<std::uint64_t>(traceSeed), true);
        std::printf("level %d seed %d: %s\n", only + 1, traceSeed, won ? "won" : "lost");
        return won ? 0 : 1;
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
