#pragma once

#include <filesystem>

namespace Engine {

// Where the game keeps its save file and preferences: the platform's per-user directory,
// or the one given on the command line.
class DataDirectory {
public:
    // Creates the directory when it is missing; throws std::runtime_error when it cannot.
    static void Set(const std::filesystem::path& directory);
    // The platform's per-user directory of this game.
    static std::filesystem::path PlatformDefault();
    static const std::filesystem::path& path();
};

} // namespace Engine
