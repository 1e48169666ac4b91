/*
 * Checks the game icon in its two forms, drawn pixels and SVG text. The pixel tests look at size,
 * transparency, number of colours and which way up the picture is. The last test ties the forms
 * together by requiring the fill colours found in the SVG to appear in the drawn image.
 */
#include "content/art/GameIcon.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

using Kestro::Content::Art::DrawGameIcon;
using Kestro::Content::Art::GameIconSvg;

namespace {
// Gives the four bytes (red, green, blue, alpha) of one pixel, with rows stored one after another.
// In an image 128 wide, (2, 1) starts at byte (128 + 2) * 4 = 520. There is no range check, and
// the pointer is valid only while the image lives.
const std::uint8_t* Pixel(const Engine::RgbaImage& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}
} // namespace

TEST(GameIconTest, IsARoundedPictureOnATransparentSquareAtEverySizeThePackageShips) {
    for (int side : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const Engine::RgbaImage icon = DrawGameIcon(side);
        ASSERT_EQ(icon.width, side);
        ASSERT_EQ(icon.height, side);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(side) * side * 4);
        // Rounded corners: a desktop shows its own background there.
        for (auto [x, y] : {std::pair{0, 0}, {side - 1, 0}, {0, side - 1}, {side - 1, side - 1}})
            EXPECT_EQ(Pixel(icon, x, y)[3], 0) << side << " at " << x << "," << y;
        EXPECT_EQ(Pixel(icon, side / 2, side / 2)[3], 255) << side;
        // Packs each opaque colour into one number, so 255, 200, 0 becomes 0xFFC800. Partly
        // transparent pixels are left out.
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < icon.rgba.size(); i += 4)
            if (icon.rgba[i + 3] == 255)
                colours.insert(icon.rgba[i] << 16 | icon.rgba[i + 1] << 8 | icon.rgba[i + 2]);
        EXPECT_GE(colours.size(), 6u) << side << ": sky, ice, car, glass, tyres, star and their ink";
    }
}

TEST(GameIconTest, TheTopOfThePictureIsTheTopOfTheImage) {
    // The star sits above the car: its gold must be in the upper half of the rows as written.
    const Engine::RgbaImage icon = DrawGameIcon(128);
    // Counts the gold pixels of one row: strong red and green with little blue. White fails on its
    // blue.
    auto gold = [&](int y) {
        int count = 0;
        for (int x = 0; x < icon.width; ++x) {
            const std::uint8_t* p = Pixel(icon, x, y);
            count += p[0] > 230 && p[1] > 180 && p[2] < 110 && p[3] == 255;
        }
        return count;
    };
    int upper = 0, lower = 0;
    for (int y = 0; y < 64; ++y)
        upper += gold(y);
    for (int y = 64; y < 128; ++y)
        lower += gold(y);
    EXPECT_GT(upper, 100);
    EXPECT_EQ(lower, 0);
}

TEST(GameIconTest, TheScalableIconIsTheSamePictureAsThePixels) {
    const std::string svg = GameIconSvg();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"-1 -1 2 2\""), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 12), "</g>\n</svg>\n");
    // Every colour it fills with is one the drawn icon shows in full: both come from one set of parts.
    const Engine::RgbaImage icon = DrawGameIcon(256);
    std::set<std::string> drawn;
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
        if (icon.rgba[i + 3] != 255) continue;
        // Room for '#', six digits and the closing null. The digits are lower case, as the pattern
        // below requires.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", icon.rgba[i], icon.rgba[i + 1], icon.rgba[i + 2]);
        drawn.insert(hex);
    }
    const std::regex fill("fill=\"(#[0-9a-f]{6})\"");
    int fills = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), fill); it != std::sregex_iterator();
         ++it, ++fills)
        EXPECT_TRUE(drawn.contains((*it)[1].str())) << (*it)[1].str() << " is not in the drawn icon";
    // Keeps the loop from passing on no matches at all. It counts fill attributes, so a repeated
    // colour counts again.
    EXPECT_GE(fills, 8);
}
