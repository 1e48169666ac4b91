/*
 * Subscribes to the world's scene loading and, for each main scene loaded, creates an object with
 * a ScreenBot and sets up its level bot.
 */
#include "content/Autoplay.h"

#include "content/GameSetup.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Kestro::Content {

void InstallAutoplay(Engine::World& world, const PlayerStyle& style, int levelsToPlay) {
    // The style is captured by copy, so the caller's object may go; the world is captured by
    // reference.
    world.onSceneLoaded.AddUnowned([&world, style, levelsToPlay](int buildIndex) {
        if (buildIndex != kMainScene) return;
        LevelBot& bot = world.CreateGameObject("Autoplay").AddComponent<ScreenBot>().levelBot();
        bot.setStyle(style);
        bot.levelsToPlay = levelsToPlay;
    });
}

} // namespace Kestro::Content
