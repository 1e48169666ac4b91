#pragma once

#include "content/LevelDefinition.h"
#include "platform/core/Prefab.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Kestro::Content {

// Turns a level file into the level template: track, slingshot, cameras and everything on the ice.
class LevelBuilder {
public:
    // Height of the car's body centre on the rope, and of the pickups above the ice.
    static constexpr float kPickupHeight = 0.8f;
    static constexpr float kGroundMargin = 1.5f; // the carrying surface reaches past each edge

    static Engine::Prefab Prefab(std::shared_ptr<const LevelDefinition> level);
    // Every level file of the directory, as templates in play order; a level's fixed theme must be one
    // of the catalogue's `themeCount`. Each file is checked here but read again, and built, only when
    // its level is played, so the game holds one level's definition however many it has. A fault found
    // then (the file changed meanwhile) throws Engine::DataError from the template.
    static std::vector<Engine::Prefab> LoadPrefabs(const std::filesystem::path& directory, int themeCount);
};

} // namespace Kestro::Content
