#include "content/GhostRehearsal.h"

#include "content/MainScene.h"
#include "gameplay/GameManager.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/duel/GhostRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/FontLibrary.h"

namespace Kestro::Content {

namespace {
// The rehearsal's frames: those of the game at its usual rate, and no more than the longest level takes.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMostFrames = 90 * 60;

// Starts play once the level is there, and the player model once it can pull.
void DriveTheRun(GameManager& manager, LevelBot& bot) {
    if (manager.inLoading() || !manager.level()) return;
    if (manager.gameState() == GameState::InMenu) manager.StartGame();
    if (manager.gameState() == GameState::InGame && !bot.playing() && bot.results().empty()) bot.Play();
}

GhostRun Rehearse(Engine::World& rehearsal, int levelIndex, const PlayerStyle& style) {
    Engine::InputSystem::Of(rehearsal);
    BuildViewCamera(rehearsal);
    BuildInput(rehearsal);
    auto& manager = rehearsal.CreateGameObject("GameManager").AddComponent<GameManager>();
    manager.m_rehearsedLevel = levelIndex;
    auto& bot = rehearsal.CreateGameObject("GhostDriver").AddComponent<LevelBot>();
    bot.setStyle(style);
    bot.levelsToPlay = 1;
    auto& recorder = rehearsal.CreateGameObject("GhostRecorder").AddComponent<GhostRecorder>();
    for (int frame = 0; frame < kMostFrames && !recorder.finished(); ++frame) {
        rehearsal.Frame(kFrameSeconds);
        DriveTheRun(manager, bot);
    }
    return recorder.run();
}
} // namespace

GhostRun RehearseGhostRun(int levelIndex, const PlayerStyle& style, std::uint64_t seed) {
    Engine::World& caller = Engine::World::Current();
    const std::uint64_t callersSequence = Engine::Random::state();
    GhostRun run;
    {
        Engine::World rehearsal; // current from here until it ends
        rehearsal.SetSilent(true);
        // A font read and its atlas made again for every level would cost more than the run's own texts.
        Engine::FontLibrary::Of(rehearsal).ShareFontsOf(Engine::FontLibrary::Of(caller));
        rehearsal.SetScreenSize(caller.screenWidth(), caller.screenHeight());
        rehearsal.setTargetFrameRate(caller.targetFrameRate());
        rehearsal.clock().setFixedDeltaTime(caller.clock().fixedDeltaTime());
        Engine::Random::InitState(seed);
        run = Rehearse(rehearsal, levelIndex, style);
    }
    caller.MakeCurrent();
    Engine::Random::SetState(callersSequence);
    return run;
}

} // namespace Kestro::Content
