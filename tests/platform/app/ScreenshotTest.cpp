/*
 * Writes small pictures to a temporary directory with WritePng and looks at what is really on the
 * disk afterwards: the pixels, the names left behind and the files that links point to.
 * NextScreenshotPath supplies free names for pictures taken by hand, and each such name counts as
 * used only once something exists under it. The last test covers the command line rules for asking
 * for a screenshot.
 */
#include "platform/app/Screenshot.h"

#include "platform/app/CommandLine.h"
#include "platform/storage/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that no byte is translated; a file that cannot be opened gives an empty
// string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScreenshotTest, APictureIsWrittenOpaqueTopRowFirstAndReadsBackTheSame) {
    TempDirectory temporary;
    const fs::path& dir = temporary.path();
    // Two rows of two pixels with alphas 10, 255, 255 and 0. The alpha must be dropped, not
    // multiplied in: the last pixel is fully transparent and still has to come back as 9, 8, 7.
    RgbaImage image{2, 2, {255, 0, 0, 10, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 0}};
    std::string error;
    ASSERT_TRUE(WritePng(dir / "shot.png", image, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The final 0 asks for the channels as stored, so the count below describes the file and not a
    // conversion.
    unsigned char* data = stbi_load((dir / "shot.png").string().c_str(), &w, &h, &channels, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(channels, 3) << "a screenshot has no transparency";
    const std::vector<unsigned char> rgb(data, data + w * h * 3);
    stbi_image_free(data);
    EXPECT_EQ(rgb, (std::vector<unsigned char>{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7}));
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "shot.png") << "nothing but the picture is left";
}

TEST(ScreenshotTest, ALinkPlantedAtTheNameOrItsTemporaryIsNeverWrittenThrough) {
    TempDirectory temporary;
    const fs::path& dir = temporary.path();
    std::ofstream(dir / "victim") << "not a picture";
    // Sets known permissions, so that a change made through a link would show at the end.
    fs::permissions(dir / "victim", fs::perms::owner_read | fs::perms::owner_write);
    const RgbaImage image{1, 1, {1, 2, 3, 4}};
    std::string error;
    // A link at the temporary name must not stop the write, but a link at the final name, made
    // further down, must make it fail.
    fs::create_symlink(dir / "victim", dir / "shot.png.tmp");
    ASSERT_TRUE(WritePng(dir / "shot.png", image, error)) << error;
    EXPECT_FALSE(fs::is_symlink(dir / "shot.png"));
    fs::create_symlink(dir / "victim", dir / "linked.png");
    EXPECT_FALSE(WritePng(dir / "linked.png", image, error));
    EXPECT_EQ(Contents(dir / "victim"), "not a picture");
    EXPECT_EQ(fs::status(dir / "victim").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ScreenshotTest, AnUnwritablePlaceOrAnEmptyPictureFailsWithAReasonAndLeavesNothing) {
    TempDirectory temporary;
    const fs::path& dir = temporary.path();
    const RgbaImage good{1, 1, {1, 2, 3, 4}};
    struct Case {
        fs::path file;
        RgbaImage image;
    };
    // The three cases are a folder that does not exist, a picture without pixels, and a 4x4
    // picture that needs 64 bytes but holds 3.
    for (const Case& c : {Case{dir / "missing" / "shot.png", good}, Case{dir / "empty.png", RgbaImage{}},
                          Case{dir / "short.png", RgbaImage{4, 4, {1, 2, 3}}}}) {
        std::string error;
        EXPECT_FALSE(WritePng(c.file, c.image, error)) << c.file;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(c.file));
    }
    // Also catches a leftover temporary file or a folder created on the way.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(ScreenshotTest, HandTakenScreenshotsNeverOverwriteEachOther) {
    TempDirectory temporary;
    const fs::path& dir = temporary.path();
    std::string error;
    const fs::path first = NextScreenshotPath(dir);
    ASSERT_TRUE(WritePng(first, RgbaImage{1, 1, {1, 2, 3, 4}}, error));
    EXPECT_NE(NextScreenshotPath(dir), first);
    // Names held by a link pointing nowhere, a link to a file elsewhere and a folder are skipped, not
    // followed: the next screenshot gets a name of its own and nothing outside is touched.
    fs::create_symlink(dir / "nowhere", dir / "screenshot-2.png");
    TempDirectory elsewhere;
    std::ofstream(elsewhere.path() / "kept.png") << "kept";
    fs::create_symlink(elsewhere.path() / "kept.png", dir / "screenshot-3.png");
    fs::create_directory(dir / "screenshot-4.png");
    const fs::path next = NextScreenshotPath(dir);
    // Numbers 2, 3 and 4 are held by the two links and the folder. The link to nowhere is the
    // tricky one, since fs::exists follows links and reports it as absent.
    EXPECT_EQ(next, dir / "screenshot-5.png");
    ASSERT_TRUE(WritePng(next, RgbaImage{1, 1, {1, 2, 3, 4}}, error)) << error;
    EXPECT_EQ(Contents(elsewhere.path() / "kept.png"), "kept");
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST(ScreenshotTest, TheScreenshotOptionNeedsAWindowAndAFrameCount) {
    struct Case {
        std::vector<std::string> line;
        bool ok;
    };
    // The row at index 1 is parsed again below for its option values, so it has to keep its place.
    const std::vector<Case> cases = {
        {{"--frames", "10", "--screenshot", "a.png"}, true},
        {{"--screenshot", "a.png", "--frames", "1", "--unthrottled", "--stats"}, true},
        {{"--screenshot", "a.png"}, false},
        {{"--frames", "0", "--screenshot", "a.png"}, false},
        {{"--headless", "--frames", "5", "--screenshot", "a.png"}, false},
        {{"--frames", "5", "--screenshot"}, false},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = ParseCommandLine(c.line);
        EXPECT_EQ(result.error.empty(), c.ok) << c.line[0] << " " << c.line.back() << ": " << result.error;
    }
    const CommandLineResult parsed = ParseCommandLine(cases[1].line);
    EXPECT_EQ(parsed.options.screenshot, "a.png");
    EXPECT_TRUE(parsed.options.unthrottled);
    EXPECT_TRUE(parsed.options.stats);
}

} // namespace
