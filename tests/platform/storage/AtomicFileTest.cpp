#include "platform/storage/AtomicFile.h"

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
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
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
    for (const std::filesystem::path& path :
         {dir / "missing", dir / "folder", std::filesystem::path("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(ReadWholeFile(path, 1 << 20, &error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}
