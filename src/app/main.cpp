#include "content/EngineRegistration.h"
#include "content/GameSetup.h"
#include "content/GameVersion.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    // Before the platform starts, so the sound device makes every clip as it opens.
    Kestro::Content::RegisterGameWithEngine();
    return Engine::App::Main(argc, argv, Kestro::Content::GameIdentity(), Kestro::Content::SetupGame,
                             Kestro::Content::kGameVersion);
}
