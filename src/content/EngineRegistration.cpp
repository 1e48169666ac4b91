#include "content/EngineRegistration.h"

#include "core/GameLayers.h"
#include "gameplay/audio/GameClips.h"

namespace Kestro::Content {

void RegisterGameWithEngine() {
    RegisterGameClips();
    RegisterGameLayers();
}

} // namespace Kestro::Content
