#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where the game keeps its save file and preferences: the platform's per-user directory,
// or the one given on the command line. One process at a time uses a directory: it holds a lock
// on the directory's lock file for as long as it uses it.
class DataDirectory {
public:
    static constexpr const char* kLockFileName = "instance.lock";

    // Creates the missing folders (readable by the player only) and locks the directory; throws
    // Engine::DataError when it cannot, or when another process holds the lock.
    static void Set(const std::filesystem::path& directory);
    // The platform's per-user directory of the application of that organization; a folder of the
    // working directory when the platform has none.
    static std::filesystem::path PlatformDefault(const std::string& organization,
                                                 const std::string& application);
    // Throws std::logic_error before Set: a guessed folder would scatter the player's files.
    static const std::filesystem::path& path();
};

} // namespace Engine
