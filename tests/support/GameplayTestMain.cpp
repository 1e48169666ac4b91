#include "core/GameLayers.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/visuals/EffectPrograms.h"
#include "support/TestSession.h"

int main(int argc, char** argv) {
    // Gameplay and the screens see the engine as the game sets it up: sounds, layers and effects.
    Kestro::RegisterGameClips();
    Kestro::RegisterGameLayers();
    Kestro::RegisterEffectPrograms();
    return TestSupport::RunAllTests(argc, argv);
}
