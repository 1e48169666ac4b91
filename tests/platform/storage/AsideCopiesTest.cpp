/*
 * Tests how a damaged file is preserved beside the original, either moved or copied under a name
 * built from the file name, a label and a UTC time stamp. Each test works in its own temporary
 * directory, produces copies through MoveAside or CopyAside, then compares the returned paths with
 * what AsideCopies lists, which runs from oldest to newest.
 */
#include "platform/storage/AsideCopies.h"

#include "platform/storage/TempDirectory.h"

#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Engine;

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next call looks at it.
    std::ofstream(path, std::ios::binary) << text;
}

// The name a copy made `secondsFromNow` would take first.
std::filesystem::path FirstNameAt(const std::filesystem::path& file, const char* label, int secondsFromNow) {
    const std::time_t when = std::time(nullptr) + secondsFromNow;
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // For prefs.json and the label corrupt this gives prefs.json.corrupt-YYYYMMDD-HHMMSS in the
    // same folder, in UTC.
    return file.parent_path() / (file.filename().string() + "." + label + "-" + stamp);
}

} // namespace

TEST(AsideCopiesTest, EveryIncidentKeepsItsOwnCopyAndOnlyTheNewestFewStay) {
    TempDirectory dir;
    const auto file = dir / "product.sav";
    std::vector<std::filesystem::path> made;
    // Three incidents beyond the limit force pruning. Even rounds copy and odd rounds move, so
    // both ways share one series of names.
    for (std::size_t i = 0; i < kKeptAsideCopies + 3; ++i) {
        Put(file, "incident " + std::to_string(i));
        const auto moved = i % 2 ? MoveAside(file, "corrupt") : CopyAside(file, "corrupt", 1 << 20);
        ASSERT_TRUE(moved) << i;
        made.push_back(*moved);
        EXPECT_EQ(std::filesystem::exists(file), i % 2 == 0) << "a copy leaves the file, a move takes it";
    }
    const std::vector<std::filesystem::path> kept = AsideCopies(file, "corrupt");
    ASSERT_EQ(kept.size(), kKeptAsideCopies);
    for (std::size_t i = 0; i < kKeptAsideCopies; ++i) {
        // The made list holds kKeptAsideCopies + 3 paths, so kept[0] must be incident 3 and the
        // last entry the newest one.
        const std::size_t incident = made.size() - kKeptAsideCopies + i;
        EXPECT_EQ(kept[i], made[incident]);
        EXPECT_EQ(Contents(kept[i]), "incident " + std::to_string(incident));
    }
    EXPECT_TRUE(AsideCopies(file, "newer").empty()) << "labels are counted apart";
}

TEST(AsideCopiesTest, ALinkPlantedAtTheNextNameIsNeitherFollowedNorCounted) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    Put(dir / "victim", "precious");
    ::chmod((dir / "victim").c_str(), 0600);
    // Links cover the current second and the two after it, because the clock may tick between
    // planting them and the calls below.
    for (int second = 0; second < 3; ++second)
        std::filesystem::create_symlink(dir / "victim", FirstNameAt(file, "corrupt", second));
    Put(file, "{broken");
    const auto moved = MoveAside(file, "corrupt");
    ASSERT_TRUE(moved);
    Put(file, "{broken again");
    const auto copied = CopyAside(file, "corrupt", 1 << 20);
    ASSERT_TRUE(copied);
    EXPECT_EQ(Contents(*moved), "{broken");
    EXPECT_EQ(Contents(*copied), "{broken again");
    EXPECT_EQ(Contents(dir / "victim"), "precious");
    struct stat info {};
    ::stat((dir / "victim").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(AsideCopies(file, "corrupt"), (std::vector<std::filesystem::path>{*moved, *copied}));
}

TEST(AsideCopiesTest, AFileThatCannotBeReadIsNotCopied) {
    TempDirectory dir;
    std::string error;
    EXPECT_FALSE(CopyAside(dir / "missing", "corrupt", 1 << 20, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(MoveAside(dir / "missing", "corrupt", &error));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
