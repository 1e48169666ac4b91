#include "core/GameLayers.h"
#include "support/TestSession.h"

int main(int argc, char** argv) {
    // The application core and the player data know the game's layers, and nothing it registers above them.
    Kestro::RegisterGameLayers();
    return TestSupport::RunAllTests(argc, argv);
}
