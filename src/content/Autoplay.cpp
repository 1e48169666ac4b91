#include "content/Autoplay.h"

#include "content/GameSetup.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/flow/LevelFlowStandIn.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Kestro::Content {

void InstallAutoplay(Engine::World& world) {
    world.onSceneLoaded.Add([&world](int buildIndex) {
        if (buildIndex != kMainScene) return;
        // The bot starts and continues levels itself.
        if (auto* flow = world.FindObjectOfType<LevelFlowStandIn>()) flow->setEnabled(false);
        world.CreateGameObject("Autoplay").AddComponent<LevelBot>();
    });
}

} // namespace Kestro::Content
