#pragma once

#include "platform/app/CommandLine.h"

#include <filesystem>
#include <memory>

namespace Engine {
class World;
}

namespace Kestro {
class GameConfig;
class GameAssets;
class GameDatas;
} // namespace Kestro

namespace Kestro::Content {

// Build indices of the game's scenes.
constexpr int kBootScene = 0;
constexpr int kMainScene = 1;

// The three data assets the application manager hands out for the whole run.
struct GameContent {
    std::shared_ptr<GameConfig> config;
    std::shared_ptr<GameAssets> assets;
    std::shared_ptr<GameDatas> datas;
    // The run's clock races ahead of the wall clock: timed saves also wait for the wall clock.
    bool savesPacedByWallClock = false;
};

// Reads config.json and catalogue.json of the directory; throws Engine::DataError on a bad file.
GameContent LoadGameContent(const std::filesystem::path& assetsDirectory);

// Registers the scenes of the build and everything the game needs before the first one loads.
void SetupGame(Engine::World& world, const Engine::AppOptions& options);
// The same with content already loaded, as tests and tools use it.
void SetupGameWith(Engine::World& world, GameContent content);

// The boot scene: the application manager, then the move on to the main scene.
void BuildBootScene(Engine::World& world, const GameContent& content);

} // namespace Kestro::Content
