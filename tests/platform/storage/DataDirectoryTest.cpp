/*
 * Tests choosing the data directory: missing folders are created with owner-only access, a lock
 * file in the directory is held while it is in use, and an unusable or already locked directory
 * raises DataError. The chosen directory is process-wide state, so a later Set replaces what an
 * earlier one chose.
 */
#include "platform/storage/DataDirectory.h"

#include "platform/core/Errors.h"
#include "platform/storage/TempDirectory.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;

namespace {

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Whether another open of the lock file could take the lock now, as a second process would try.
bool AnotherRunCouldLock(const std::filesystem::path& directory) {
    // There is no O_CREAT here, so a missing lock file is left missing and counts as free to lock.
    const int fd = ::open((directory / DataDirectory::kLockFileName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;
    // An flock lock belongs to the open file and not to the process, so this second open conflicts
    // just as another process would. Closing the descriptor drops the lock again if the probe got
    // it.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

} // namespace

TEST(DataDirectoryTest, MissingFoldersAreMadeForThePlayerOnlyAndTheDirectoryIsLocked) {
    TempDirectory dir;
    // Under the mask 022 a folder made with the usual 0777 would become 0755, so 0700 shows that
    // the mode was chosen on purpose.
    const mode_t mask = ::umask(022);
    const auto nested = dir / "a" / "b";
    DataDirectory::Set(nested);
    ::umask(mask);
    EXPECT_EQ(DataDirectory::path(), nested);
    EXPECT_EQ(ModeOf(dir / "a"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_FALSE(AnotherRunCouldLock(nested));
    DataDirectory::Set(nested); // the same directory again keeps its lock
    EXPECT_FALSE(AnotherRunCouldLock(nested));

    TempDirectory other;
    DataDirectory::Set(other.path());
    EXPECT_TRUE(AnotherRunCouldLock(nested)) << "moving on lets the first directory go";
    EXPECT_FALSE(AnotherRunCouldLock(other.path()));
}

TEST(DataDirectoryTest, ADirectoryThatCannotBeUsedIsADataError) {
    TempDirectory dir;
    std::ofstream(dir / "file") << "x";
    // Three bad choices: a regular file, a path below a regular file, and an empty path.
    for (const std::filesystem::path& bad : {dir / "file", dir / "file" / "below", std::filesystem::path()}) {
        try {
            DataDirectory::Set(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("as the data directory"), std::string::npos)
                << error.what();
        }
    }
}

TEST(DataDirectoryTest, ADirectoryLockedByAnotherRunIsRefused) {
    TempDirectory dir;
    const int fd = ::open((dir / DataDirectory::kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    try {
        DataDirectory::Set(dir.path());
        ADD_FAILURE() << "a locked directory was accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("another run of the game is using it"), std::string::npos)
            << error.what();
    }
    ::close(fd);
    // Closing the only descriptor released the lock, and the earlier refusal must not stand in the
    // way of a new try.
    EXPECT_NO_THROW(DataDirectory::Set(dir.path()));
}
