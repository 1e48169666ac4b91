/*
 * Chooses, creates and locks the folder for the player's files. Set creates missing folders, takes
 * the lock and only then publishes the path that path() returns. CheckOwnership later compares the
 * held lock with the file now on disk, after asking an optional check about storage shared in ways
 * the lock cannot show. The directory, lock and check are process-wide, with no synchronisation
 * here.
 */
#include "platform/storage/DataDirectory.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {

namespace {
std::filesystem::path g_directory;

// The lock held on the directory in use; it ends with the process, however the process ends.
struct DirectoryLock {
    // Negative means no lock is held, either before Set or where the file system offers none.
    int fd = -1;
    std::filesystem::path directory;
};
DirectoryLock g_lock;

[[noreturn]] void Refuse(const std::filesystem::path& directory, const std::string& why) {
    throw DataError("cannot use '" + directory.string() + "' as the data directory: " + why);
}

// Missing folders are made private to the player, as the platform's own folder is.
void CreateMissingFolders(const std::filesystem::path& directory) {
    std::filesystem::path partial;
    // Builds the path one part at a time: "/a/b" tries "/", "/a" and then "/a/b".
    for (const std::filesystem::path& part : directory) {
        partial /= part;
        // Some systems refuse to make "/" with another code than "it exists".
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            // Saved at once, because the directory check below may change errno.
            const int code = errno;
            std::error_code ignored;
            if (!std::filesystem::is_directory(partial, ignored))
                Refuse(directory, "cannot create '" + partial.string() + "': " + std::strerror(code));
        }
    }
    std::error_code error;
    // EEXIST is also what mkdir gives for an ordinary file of that name, so the final path is
    // checked here.
    if (!std::filesystem::is_directory(directory, error)) Refuse(directory, "not a directory");
}

void ReleaseLock() {
    if (g_lock.fd >= 0) ::close(g_lock.fd);
    g_lock = {};
}

// Two runs on one directory would overwrite each other's saves: the second is refused.
void LockDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    // The canonical form makes two spellings of one folder, through a link or "..", compare equal
    // below.
    const std::filesystem::path canonical = std::filesystem::canonical(directory, error);
    if (error) Refuse(directory, error.message());
    // Keeps the existing lock when the same folder is set again: flock treats a second open of the
    // file as a rival, even within one process.
    if (g_lock.fd >= 0 && g_lock.directory == canonical) return;
    const std::filesystem::path file = canonical / DataDirectory::kLockFileName;
    // O_NOFOLLOW refuses a link in the lock file's place, and O_CLOEXEC keeps the descriptor, and
    // so the lock, from passing to programs this one executes.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        Refuse(directory, "cannot open its lock file '" + file.string() + "': " + std::strerror(errno));
    // LOCK_NB makes a held lock fail at once instead of waiting for the other run to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) Refuse(directory, "another run of the game is using it");
        if (code != ENOLCK && code != ENOTSUP)
            Refuse(directory, "cannot lock '" + file.string() + "': " + std::strerror(code));
        Log::Warning("the data directory '", directory.string(), "' cannot be locked (", std::strerror(code),
                     "); make sure no other run of the game uses it");
        // The run goes on without a lock, so the one on the previous folder is dropped and
        // CheckOwnership has no lock file to compare.
        ReleaseLock();
        return;
    }
    // The old lock is released only once the new one is held, so a refusal above leaves the
    // previous folder locked.
    ReleaseLock();
    g_lock = {fd, canonical};
}
} // namespace

void DataDirectory::Set(const std::filesystem::path& directory) {
    if (directory.empty()) Refuse(directory, "no directory given");
    CreateMissingFolders(directory);
    LockDirectory(directory);
    // Assigned last: if a step above throws, path() still gives the previous directory.
    g_directory = directory;
}

std::filesystem::path DataDirectory::PlatformDefault(const std::string& organization,
                                                     const std::string& application) {
#ifdef __EMSCRIPTEN__
    (void)organization, (void)application;
    return "/data"; // the browser's persistent storage, mounted before the game starts
#else
    const std::string folder = application.empty() ? "app" : application;
    char* base = SDL_GetPrefPath(organization.c_str(), folder.c_str());
    if (!base) {
        std::string fallback = folder + "-data";
        for (char& c : fallback)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return std::filesystem::current_path() / fallback;
    }
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
#endif
}

namespace {
std::function<bool()> g_storageOwnedByThisRun;
}

void DataDirectory::SetStorageOwnerCheck(std::function<bool()> ownedByThisRun) {
    g_storageOwnedByThisRun = std::move(ownedByThisRun);
}

DataDirectory::Ownership DataDirectory::CheckOwnership() {
    if (g_storageOwnedByThisRun && !g_storageOwnedByThisRun()) return Ownership::InAnotherPage;
    if (g_lock.fd < 0) return Ownership::Owned;
    struct stat held {
    }, named{};
    const std::filesystem::path file = g_lock.directory / kLockFileName;
    // The open descriptor still refers to the locked file after its name is deleted or reused, so
    // device and inode reveal a replacement. lstat looks at the name itself, so a link put there
    // does not pass for the file.
    if (::fstat(g_lock.fd, &held) != 0 || ::lstat(file.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
        return Ownership::LockLost;
    return Ownership::Owned;
}

const std::filesystem::path& DataDirectory::path() {
    if (g_directory.empty()) throw std::logic_error("the data directory is used before it is set");
    return g_directory;
}

} // namespace Engine
