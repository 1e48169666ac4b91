#include "content/EngineRegistration.h"

#include "content/MainScene.h"
#include "core/GameLayers.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/visuals/EffectPrograms.h"

namespace Kestro::Content {

void RegisterGameWithEngine() {
    RegisterGameClips();
    RegisterGameLayers();
    RegisterEffectPrograms();
}

Engine::AppIdentity GameIdentity() {
    // The folders stay as they are: a player's saves live there.
    return {.title = "Frostshot",
            .organization = "Kestro",
            .application = "Frostshot",
            .launchStampVariable = "FROSTSHOT_LAUNCH_NS",
            .openingColor = kLaunchCoverColor};
}

} // namespace Kestro::Content
