// The game as players and the system meet it: its own files on a directory only one run uses, what
// it does with files it cannot use, and the exit code a run ends with.
#include "data/TestContent.h"
#include "platform/storage/DataDirectory.h"
#include "scenario/GameProcess.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kestro {
namespace {

using Testing::ReadBytes;
namespace fs = std::filesystem;

// Each test runs the game binary as a process of its own and judges it by its exit code, its
// output and the files it leaves. The captured output lies beside the data folder and not in it,
// so it does not mix with the game's files.
class PlayerFilesScenario : public testing::Test {
protected:
    Testing::TempDirectory directory;
    fs::path data() const { return directory.path() / "data"; }
    fs::path output() const { return directory.path() / "output.txt"; }
    std::string Output() const { return ReadBytes(output()); }

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test tries to start an
        // empty path.
        if (Testing::GameBinary().empty()) GTEST_SKIP() << "FROSTSHOT_BINARY is not set";
    }
    // Waits for the game to end and gives its exit code. The data folder need not exist yet, as
    // the game creates it.
    int Run(Testing::GameProcessLimits limits = {}) {
        return Testing::RunGameToEnd(data(), output(), limits);
    }
};

// The mask drops the file type, so a folder reads as 0700 and not 040700. If stat fails, the
// zeroed struct gives 0, which matches none of the expected modes.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST_F(PlayerFilesScenario, TheGamesFilesAndFoldersAreThePlayersOnly) {
    // None of the three levels exists yet, so the modes of the parents the game creates are
    // checked as well as that of the last folder.
    const fs::path nested = directory.path() / "made" / "by" / "the-game";
    ASSERT_EQ(Testing::RunGameToEnd(nested, output()), 0) << Output();
    for (const fs::path& folder : {directory.path() / "made", directory.path() / "made" / "by", nested})
        EXPECT_EQ(ModeOf(folder), 0700u) << folder;
    EXPECT_EQ(ModeOf(nested / "product.sav"), 0600u);
    EXPECT_EQ(ModeOf(nested / "prefs.json"), 0600u);
}

TEST_F(PlayerFilesScenario, ADataDirectoryThatCannotBeUsedStopsTheStartWithExitCodeTwo) {
    std::ofstream(directory.path() / "a-file") << "x";
    // The first path exists but is not a folder; the second cannot be created, because its parent
    // is a file.
    for (const fs::path& bad : {directory.path() / "a-file", directory.path() / "a-file" / "below"}) {
        EXPECT_EQ(Testing::RunGameToEnd(bad, output()), 2) << bad;
        EXPECT_NE(Output().find("as the data directory"), std::string::npos) << Output();
    }
}

TEST_F(PlayerFilesScenario, ASecondRunOnTheSameDirectorySaysSoAndLeavesItToTheFirst) {
    fs::create_directories(data());
    Engine::DataDirectory::Set(data()); // this process is the first run
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(Output().find("another run of the game is using it"), std::string::npos) << Output();
    // The refused run must not save on its way out either.
    EXPECT_FALSE(fs::exists(data() / "product.sav"));
    // Moving this process to another directory gives up its hold on data(); without that the next
    // run would be refused too.
    Engine::DataDirectory::Set(directory.path());
    EXPECT_EQ(Run(), 0) << "free again once the first has let it go: " << Output();
}

// A file of the player's that is there but cannot be opened: the start stops, the file stays as it was.
struct UnusableCase {
    const char* name;
    const char* file;
    // Puts the unusable entry at file. The link cases point it at elsewhere, a regular file
    // outside the data folder.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
    // Words the game's message must contain. "Permission denied" also marks the cases that need a
    // run without root's rights.
    const char* problem;
};

TEST_F(PlayerFilesScenario, AnUnopenableSaveOrPreferencesFileStopsTheStartAndStaysUntouched) {
    // Root opens any file, so the run that must be refused entry runs as nobody.
    const bool asRoot = ::geteuid() == 0;
    const uid_t nobody = 65534;
    const UnusableCase cases[] = {
        {"save folder", "product.sav", [](const fs::path& f, const fs::path&) { fs::create_directory(f); },
         "not a regular file"},
        {"save pipe", "product.sav", [](const fs::path& f, const fs::path&) { ::mkfifo(f.c_str(), 0600); },
         "not a regular file"},
        {"save link", "product.sav",
         [](const fs::path& f, const fs::path& elsewhere) { fs::create_symlink(elsewhere, f); },
         "symbolic link"},
        {"save unreadable", "product.sav",
         [](const fs::path& f, const fs::path&) {
             // The temporary stream closes at the end of this statement, so the text is on file
             // before the mode is taken down to 0.
             std::ofstream(f) << "the player's save";
             ::chmod(f.c_str(), 0);
         },
         "Permission denied"},
        {"preferences folder", "prefs.json",
         [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, "not a regular file"},
        {"preferences link", "prefs.json",
         [](const fs::path& f, const fs::path& elsewhere) { fs::create_symlink(elsewhere, f); },
         "symbolic link"},
        {"preferences unreadable", "prefs.json",
         [](const fs::path& f, const fs::path&) {
             std::ofstream(f) << "{}";
             ::chmod(f.c_str(), 0);
         },
         "Permission denied"},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDirectory place;
        const fs::path dir = place.path() / "data";
        fs::create_directory(dir);
        std::ofstream(place.path() / "elsewhere") << "not the game's";
        c.make(dir / c.file, place.path() / "elsewhere");
        // symlink_status looks at the link and not at its target, so a link to a regular file
        // reads as "other". If the game replaced the link with a save of its own, this would
        // change to "file".
        const std::string before = fs::is_regular_file(fs::symlink_status(dir / c.file)) ? "file" : "other";
        Testing::GameProcessLimits limits;
        // With both folders handed over, the other user can enter and write there, while the file
        // still belongs to root with mode 0. The refusal must then come from the file itself.
        if (asRoot && std::string(c.problem) == "Permission denied") {
            ASSERT_EQ(::chown(place.path().c_str(), nobody, nobody), 0);
            ASSERT_EQ(::chown(dir.c_str(), nobody, nobody), 0);
            limits.user = nobody;
        }
        EXPECT_EQ(Testing::RunGameToEnd(dir, output(), limits), 2);
        const std::string said = Output();
        EXPECT_NE(said.find((dir / c.file).string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.problem), std::string::npos) << said;
        EXPECT_NE(said.find("the game stops"), std::string::npos) << said;
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(dir / c.file)) ? "file" : "other", before);
        // A run that wrote through the link would have changed this file.
        EXPECT_EQ(ReadBytes(place.path() / "elsewhere"), "not the game's");
        // The lock file may be left behind; any other new entry, such as a temporary save, fails.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            EXPECT_TRUE(entry.path().filename() == c.file || entry.path().filename() == "instance.lock")
                << "nothing written beside it: " << entry.path();
    }
}

TEST_F(PlayerFilesScenario, ARunWhoseFinalSaveFailsExitsOneAndKeepsTheLastGoodSave) {
    ASSERT_EQ(Run(), 0) << Output();
    const std::string good = ReadBytes(data() / "product.sav");
    ASSERT_FALSE(good.empty());
    // No room to write anything, as `ulimit -f 0` sets it: the limit must fail the writes, not kill the run.
    // (The run's own messages cannot reach a file either.)
    Testing::GameProcessLimits noRoom;
    // Going over this limit raises SIGXFSZ, which by default ends the process. An exit code of 1
    // therefore shows that the run outlived the failed writes and reported them.
    noRoom.fileSizeLimit = 0;
    EXPECT_EQ(Run(noRoom), 1);
    // A save that emptied the old file before writing the new one would fail here.
    EXPECT_EQ(ReadBytes(data() / "product.sav"), good);
    EXPECT_FALSE(fs::exists(data() / "product.sav.tmp"));
}

} // namespace
} // namespace Kestro
