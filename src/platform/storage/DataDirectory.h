#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

// Where the game keeps its save file and preferences: the platform's per-user directory,
// or the one given on the command line. One process at a time uses a directory: it holds a lock
// on the directory's lock file for as long as it uses it.
class DataDirectory {
public:
    static constexpr const char* kLockFileName = "instance.lock";

    // Whether this run may still write the directory's files.
    enum class Ownership {
        Owned,
        LockLost,     // the lock file was deleted or replaced: a second run may have come in
        InAnotherPage // the browser's storage is held by another tab of the game
    };

    // Creates the missing folders (readable by the player only) and locks the directory; throws
    // Engine::DataError when it cannot, or when another process holds the lock.
    static void Set(const std::filesystem::path& directory);
    // The platform's per-user directory of the application of that organization; a folder of the
    // working directory when the platform has none.
    static std::filesystem::path PlatformDefault(const std::string& organization,
                                                 const std::string& application);
    // Throws std::logic_error before Set: a guessed folder would scatter the player's files.
    static const std::filesystem::path& path();
    // Asked before each save: the lock file must still be the very file this run locked (its device
    // and inode), and in the browser this page must hold the storage. Owned before Set and where the
    // system has no locks.
    static Ownership CheckOwnership();
    // Where the storage under the directory is shared with other runs the lock cannot see (the
    // browser's other tabs), the question CheckOwnership asks too; null removes it.
    static void SetStorageOwnerCheck(std::function<bool()> ownedByThisRun);
};

} // namespace Engine
