#pragma once

#include <filesystem>

namespace Engine {

// Where the game's read-only data lives: the "assets" folder next to the executable, else the share
// folder of an installed program (<prefix>/share/<program name>), unless a test or tool points elsewhere.
class AssetDirectory {
public:
    static void Set(const std::filesystem::path& directory);
    static std::filesystem::path PlatformDefault();
    static const std::filesystem::path& path();
};

} // namespace Engine
