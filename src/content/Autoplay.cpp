#include "content/Autoplay.h"

#include "content/GameSetup.h"
#include "gameplay/bot/ScreenBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Kestro::Content {

void InstallAutoplay(Engine::World& world) {
    world.onSceneLoaded.Add([&world](int buildIndex) {
        if (buildIndex == kMainScene) world.CreateGameObject("Autoplay").AddComponent<ScreenBot>();
    });
}

} // namespace Kestro::Content
