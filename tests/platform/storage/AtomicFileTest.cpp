/*
 * Tests the write path that builds a temporary file next to the target and then puts it in the
 * target's place, together with the bounded reader, the check for unusable files and the maker of
 * private directories. Failures are provoked with real obstacles, such as a file size limit, a
 * directory at the temporary name or a link at the target. After each provoked failure the tests
 * look for a reason in the error text, and mostly also that the old content survived. The last
 * test ties successful flushed writes to the DurableWrites handler.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/storage/DurableWrites.h"
#include "platform/storage/TempDirectory.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Engine;

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Caps the size of files this process may write, so that a write fails even when run as root.
class FileSizeLimit {
public:
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write call returns an error instead, which is the failure the tests want to see.
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler returns, so no write can meet the low limit
    // while the default action is in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(AtomicFileTest, WritesAndReplacesWithoutLeavingTheTemporaryFile) {
    TempDirectory dir;
    const auto path = dir / "product.sav";
    // Both flush modes must give the same visible result. The second write replaces the first, and
    // the explicit length of 6 keeps the zero byte inside the text, where a plain C string would
    // stop after "sec".
    for (bool flush : {true, false}) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(path, "first", &error, flush)) << error;
        ASSERT_TRUE(WriteFileAtomically(path, std::string("sec\0nd", 6), &error, flush)) << error;
        EXPECT_EQ(Contents(path), std::string("sec\0nd", 6));
        EXPECT_FALSE(std::filesystem::exists(AtomicTemporaryPath(path)));
    }
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileWhole) {
    TempDirectory dir;
    const auto path = dir / "product.sav";
    Put(path, "the last good save");
    std::string error;
    {
        // The limit of 8 bytes lets the 4096-byte write begin but not finish. The inner scope
        // lifts it again before the checks that follow.
        FileSizeLimit limit(8);
        EXPECT_FALSE(WriteFileAtomically(path, std::string(4096, 'n'), &error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(Contents(path), "the last good save");
    EXPECT_FALSE(std::filesystem::exists(AtomicTemporaryPath(path)))
        << "the partial temporary file is removed";
}

TEST(AtomicFileTest, ATemporaryFileThatCannotBeCreatedLeavesTheOldFileWhole) {
    TempDirectory dir;
    const auto path = dir / "prefs.json";
    Put(path, "{\"kept\": 1}");
    // A directory at the temporary name cannot be opened as a file for writing, so the write fails
    // before the target is touched.
    std::filesystem::create_directory(AtomicTemporaryPath(path));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "{}", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(Contents(path), "{\"kept\": 1}");
}

TEST(AtomicFileTest, AFailedRenameRemovesTheTemporaryFile) {
    TempDirectory dir;
    const auto path = dir / "taken";
    std::filesystem::create_directory(path);
    // The entry inside keeps the directory from being empty, so a rename could not take its place,
    // and it shows afterwards that nothing in there was lost.
    Put(path / "inside", "x");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "data", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(AtomicTemporaryPath(path)));
    EXPECT_EQ(Contents(path / "inside"), "x");
}

TEST(AtomicFileTest, ALeftoverTemporaryFileOrLinkIsReplacedNotFollowed) {
    TempDirectory dir;
    const auto path = dir / "product.sav";
    Put(dir / "elsewhere", "not to be touched");
    // If the writer opened the leftover link and wrote through it, the text would land in
    // elsewhere. The link has to go and a fresh file take its name.
    std::filesystem::create_symlink(dir / "elsewhere", AtomicTemporaryPath(path));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "saved", &error)) << error;
    EXPECT_EQ(Contents(path), "saved");
    EXPECT_EQ(Contents(dir / "elsewhere"), "not to be touched");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}

TEST(AtomicFileTest, AMissingDirectoryIsReported) {
    TempDirectory dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "no" / "such" / "file", "data", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ReadWholeFileTest, ReadsUpToTheBoundAndRefusesTheRest) {
    TempDirectory dir;
    Put(dir / "exact", std::string(100, 'e'));
    std::string error;
    // The bound is inclusive: 100 bytes pass with a bound of 100 and are refused with 99. A
    // refusal gives no value at all, while an empty file gives an empty string, even with a bound
    // of 0.
    EXPECT_EQ(ReadWholeFile(dir / "exact", 100, &error), std::string(100, 'e')) << error;
    EXPECT_EQ(ReadWholeFile(dir / "exact", 100000), std::string(100, 'e'));

    EXPECT_FALSE(ReadWholeFile(dir / "exact", 99, &error));
    EXPECT_NE(error.find("larger than 99 bytes"), std::string::npos) << error;

    Put(dir / "empty", "");
    EXPECT_EQ(ReadWholeFile(dir / "empty", 0), std::string());
}

TEST(ReadWholeFileTest, MissingFilesDirectoriesAndDevicesAreRefused) {
    TempDirectory dir;
    std::filesystem::create_directory(dir / "folder");
    // The device /dev/zero opens and reads without ever ending, so a reader that trusted a
    // successful open would not notice that it is no ordinary file.
    for (const std::filesystem::path& path :
         {dir / "missing", dir / "folder", std::filesystem::path("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(ReadWholeFile(path, 1 << 20, &error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}

namespace {
// Uses lstat, so a link would report its own mode and not that of its target. The mask 07777 keeps
// the permission bits along with set-user, set-group and sticky bits.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}
} // namespace

TEST(AtomicFileTest, ANewFileIsTheOwnersOnlyAndARewriteKeepsTheModeItHad) {
    TempDirectory dir;
    // A fixed mask makes the result independent of the shell that runs the tests. Under 022 a file
    // created with 0666 would end up as 0644, so finding 0600 proves that the writer asks for the
    // narrower mode itself.
    const mode_t mask = ::umask(022);
    const auto path = dir / "product.sav";
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ModeOf(path), 0600u);
    // The mode 0400 forbids writing to the file itself, yet the rewrite must succeed, because
    // replacing a file needs write permission on the directory and not on the old file.
    for (mode_t chosen : {0600, 0640, 0400}) {
        ::chmod(path.c_str(), chosen);
        ASSERT_TRUE(WriteFileAtomically(path, "rewritten"));
        EXPECT_EQ(ModeOf(path), chosen) << std::oct << chosen;
    }
    // The last argument is the mode for a file that does not exist yet. The mask 022 takes nothing
    // away from 0644.
    ASSERT_TRUE(WriteFileAtomically(dir / "picture.png", "png", nullptr, false, 0644));
    EXPECT_EQ(ModeOf(dir / "picture.png"), 0644u);
    ::umask(mask);
}

TEST(AtomicFileTest, ALinkFolderOrPipeInThePlaceOfTheFileIsLeftAsItIs) {
    TempDirectory dir;
    Put(dir / "elsewhere", "not to be touched");
    ::chmod((dir / "elsewhere").c_str(), 0600);
    std::filesystem::create_symlink(dir / "elsewhere", dir / "link");
    std::filesystem::create_directory(dir / "folder");
    ::mkfifo((dir / "pipe").c_str(), 0600);
    for (const char* name : {"link", "folder", "pipe"}) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(dir / name, "saved", &error)) << name;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_EQ(Contents(dir / "elsewhere"), "not to be touched");
    EXPECT_EQ(ModeOf(dir / "elsewhere"), 0600u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(UnusableFileProblemTest, NamesWhyAFileThatExistsCannotBeTheGamesOwn) {
    TempDirectory dir;
    Put(dir / "good", "x");
    std::filesystem::create_symlink(dir / "good", dir / "link");
    std::filesystem::create_directory(dir / "folder");
    ::mkfifo((dir / "pipe").c_str(), 0600);
    struct Case {
        const char* name;
        const char* problem; // empty: usable
    } const cases[] = {{"missing", ""},
                       {"good", ""},
                       {"link", "symbolic link"},
                       {"folder", "not a regular file"},
                       {"pipe", "not a regular file"}};
    // A missing file counts as usable, since a first save has to be able to create it.
    for (const Case& c : cases) {
        const std::optional<std::string> problem = UnusableFileProblem(dir / c.name);
        // The streamed *problem is evaluated only if the expectation fails, which means that
        // problem holds a value, so an empty optional is not dereferenced.
        if (*c.problem == '\0')
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
        else
            EXPECT_NE(problem.value_or("").find(c.problem), std::string::npos) << c.name;
    }
}

TEST(CreatePrivateTemporaryDirectoryTest, EachCallMakesANewDirectoryOnlyItsOwnerEnters) {
    const std::filesystem::path first = CreatePrivateTemporaryDirectory("frostshot-private-");
    const std::filesystem::path second = CreatePrivateTemporaryDirectory("frostshot-private-");
    EXPECT_NE(first, second);
    EXPECT_EQ(ModeOf(first), 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(first));
    // These directories lie outside any TempDirectory, so the test has to remove them itself.
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(AtomicFileTest, OnlyAWriteThatReachedTheDiskAsksForItToBeKept) {
    // The browser copies its in-memory files to persistent storage on this call, so a failed or
    // unflushed write must not trigger it, and each flushed one must.
    int kept = 0;
    // The handler refers to the local variable kept, so it must be cleared before this test
    // returns. The checks are EXPECT and not ASSERT, which lets the test reach that line even
    // after a failure.
    DurableWrites::SetHandler([&] { ++kept; });
    TempDirectory dir;
    EXPECT_TRUE(WriteFileAtomically(dir / "product.sav", "first"));
    EXPECT_TRUE(WriteFileAtomically(dir / "product.sav", "second"));
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(WriteFileAtomically(dir / "shot.png", "png", nullptr, /*flushToDisk=*/false));
    std::filesystem::create_directory(dir / "taken");
    EXPECT_FALSE(WriteFileAtomically(dir / "taken", "refused"));
    {
        FileSizeLimit limit(8);
        EXPECT_FALSE(WriteFileAtomically(dir / "product.sav", std::string(4096, 'n')));
    }
    EXPECT_EQ(kept, 2);
    DurableWrites::SetHandler(nullptr);
    // Without a handler the write still succeeds, and the count stays at the 2 from the first two
    // flushed writes.
    EXPECT_TRUE(WriteFileAtomically(dir / "product.sav", "third"));
    EXPECT_EQ(kept, 2);
}
