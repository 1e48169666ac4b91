/*
 * Prepares a run: SetupGame loads and cross-checks the content, then SetupGameWith registers the
 * boot and main scenes around it. Building the boot scene creates the application manager with the
 * shared content, and a small loader there moves on to the main scene.
 */
#include "content/GameSetup.h"

#include "content/Autoplay.h"
#include "content/CatalogueLoader.h"
#include "content/ConfigLoader.h"
#include "content/EngineRegistration.h"
#include "content/LevelBuilder.h"
#include "content/MainScene.h"
#include "content/Prefabs.h"
#include "content/look/ItemLooks.h"
#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/RatingPrompt.h"
#include "platform/storage/AssetDirectory.h"

namespace Kestro::Content {

namespace {
// Moves on from the boot scene once its objects have had their first frame.
class BootLoader : public Engine::Component {
public:
    void OnStart() override { world().LoadScene(kMainScene); }
};
} // namespace

GameContent LoadGameContent(const std::filesystem::path& assetsDirectory) {
    const std::filesystem::path configFile = assetsDirectory / "config.json";
    GameContent content;
    content.config = LoadGameConfig(configFile);
    content.assets = LoadGameAssets(assetsDirectory / "catalogue.json");
    ResolveItemContent(*content.assets, assetsDirectory / "catalogue.json");
    // Needs both files read and the item content resolved, so it follows all three calls.
    CheckGameConfigAgainstCatalogue(*content.config, *content.assets, configFile);
    // Follows the catalogue because a level's fixed theme is checked against the number of themes.
    content.assets->gameLevels = LevelBuilder::LoadPrefabs(assetsDirectory / "levels",
                                                           static_cast<int>(content.assets->themes.size()));
    content.assets->iceGround = IceGroundPrefab();
    content.assets->iceExplosion = IceExplosionPrefab();
    // Made last, from the filled configuration and catalogue.
    content.datas = std::make_shared<GameDatas>(*content.config, *content.assets);
    return content;
}

void BuildBootScene(Engine::World& world, const GameContent& content) {
    Engine::GameObject& root = world.CreateGameObject("ApplicationManager");
    auto& manager = root.AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
    manager.SetRatingPrompt(&root.AddComponent<Engine::RatingPrompt>());
    if (content.savesPacedByWallClock)
        manager.setLeastWallSecondsBetweenSaves(ApplicationManager::kLeastWallSecondsBetweenPacedSaves);
    world.CreateGameObject("Boot").AddComponent<BootLoader>();
}

void SetupGameWith(Engine::World& world, GameContent content) {
    RegisterGameWithEngine();
    // The order must match kBootScene and kMainScene. The closure holds its own copy of the
    // content, whose pointers share the same three objects, so the boot scene can be built again.
    world.SetBuildScenes(
        {{"Boot", [content](Engine::World& w) { BuildBootScene(w, content); }}, {"Main", BuildMainScene}});
}

void SetupGame(Engine::World& world, const Engine::AppOptions& options) {
    // Comes first, so a throw here leaves nothing loaded or registered.
    GameDatas::RefuseUnusablePlayerFiles();
    if (options.autoplay) InstallAutoplay(world);
    GameContent content = LoadGameContent(Engine::AssetDirectory::path());
    // Set before the content is handed over, because the boot scene's closure keeps a copy.
    content.savesPacedByWallClock = options.clockAheadOfWall;
    SetupGameWith(world, std::move(content));
}

} // namespace Kestro::Content
