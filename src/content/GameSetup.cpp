#include "content/GameSetup.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Kestro::Content {

namespace {
// Moves on from the boot scene once its objects have had their first frame.
class BootLoader : public Engine::Component {
public:
    void OnStart() override { world().LoadScene(kMainScene); }
};

void BuildBootScene(Engine::World& world) { world.CreateGameObject("Boot").AddComponent<BootLoader>(); }

void BuildMainScene(Engine::World& world) { world.CreateGameObject("Main"); }
} // namespace

void SetupGame(Engine::World& world, const Engine::AppOptions&) {
    world.SetBuildScenes({{"Boot", BuildBootScene}, {"Main", BuildMainScene}});
}

} // namespace Kestro::Content
