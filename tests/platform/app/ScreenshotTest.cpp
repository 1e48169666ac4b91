#include "platform/app/Screenshot.h"

#include "platform/app/CommandLine.h"

#include <filesystem>
#include <gtest/gtest.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

fs::path FreshDirectory(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(ScreenshotTest, APictureIsWrittenOpaqueTopRowFirstAndReadsBackTheSame) {
    const fs::path dir = FreshDirectory("frostshot-screenshot-test");
    RgbaImage image{2, 2, {255, 0, 0, 10, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 0}};
    std::string error;
    ASSERT_TRUE(WritePng(dir / "shot.png", image, error)) << error;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load((dir / "shot.png").string().c_str(), &w, &h, &channels, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(channels, 3) << "a screenshot has no transparency";
    const std::vector<unsigned char> rgb(data, data + w * h * 3);
    stbi_image_free(data);
    EXPECT_EQ(rgb, (std::vector<unsigned char>{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7}));
    EXPECT_FALSE(fs::exists(dir / "shot.png.partial"));
}

TEST(ScreenshotTest, AnUnwritablePlaceOrAnEmptyPictureFailsWithAReasonAndLeavesNothing) {
    const fs::path dir = FreshDirectory("frostshot-screenshot-fail");
    const RgbaImage good{1, 1, {1, 2, 3, 4}};
    struct Case {
        fs::path file;
        RgbaImage image;
    };
    for (const Case& c : {Case{dir / "missing" / "shot.png", good}, Case{dir / "empty.png", RgbaImage{}},
                          Case{dir / "short.png", RgbaImage{4, 4, {1, 2, 3}}}}) {
        std::string error;
        EXPECT_FALSE(WritePng(c.file, c.image, error)) << c.file;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(c.file));
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(ScreenshotTest, HandTakenScreenshotsNeverOverwriteEachOther) {
    const fs::path dir = FreshDirectory("frostshot-screenshot-names");
    std::string error;
    const fs::path first = NextScreenshotPath(dir);
    ASSERT_TRUE(WritePng(first, RgbaImage{1, 1, {1, 2, 3, 4}}, error));
    EXPECT_NE(NextScreenshotPath(dir), first);
}

TEST(ScreenshotTest, TheScreenshotOptionNeedsAWindowAndAFrameCount) {
    struct Case {
        std::vector<std::string> line;
        bool ok;
    };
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
