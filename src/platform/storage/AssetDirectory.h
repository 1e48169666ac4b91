#pragma once

#include <filesystem>

namespace Engine {

// Where the game's read-only data lives: the "assets" folder next to the executable, unless a
// test or tool points elsewhere.
class AssetDirectory {
public:
    static void Set(const std::filesystem::path& directory);
    static std::filesystem::path PlatformDefault();
    static const std::filesystem::path& path();
};

} // namespace Engine
