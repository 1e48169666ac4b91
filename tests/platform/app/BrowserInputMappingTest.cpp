#include "platform/app/BrowserInputMapping.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(BrowserInputMappingTest, ReadsTheKeysTheGameUses) {
    const std::pair<const char*, Key> cases[] = {
        {"KeyA", Key::A},
        {"KeyZ", Key::Z},
        {"KeyW", Key::W},
        {"Escape", Key::Escape},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Backspace", Key::Backspace},
        {"Space", Key::Space},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"BrowserBack", Key::Back},
    };
    for (const auto& [code, expected] : cases) {
        Key key{};
        ASSERT_TRUE(KeyFromDomCode(code, key)) << code;
        EXPECT_EQ(key, expected) << code;
    }
    for (const char* code : {"", "Key", "Keya", "KeyAB", "Digit1", "F12", "ShiftLeft", "keyA"}) {
        Key key{};
        EXPECT_FALSE(KeyFromDomCode(code, key)) << code;
    }
}

TEST(BrowserInputMappingTest, PagePointsBecomeScreenPixelsFromTheBottomLeft) {
    // A 270x480 CSS-pixel canvas at (100, 20) on the page, drawn at twice the pixels.
    const CanvasBox box{100, 20, 270, 480};
    const PixelSize screen{540, 960};
    struct Case {
        double x, y;
        Vector2 expected;
    };
    const Case cases[] = {
        {100, 20, {0, 960}},    // top left corner of the canvas
        {370, 500, {540, 0}},   // bottom right
        {235, 260, {270, 480}}, // centre
        {90, 510, {-20, -20}},  // outside, as a drag that left the canvas
    };
    for (const Case& c : cases) {
        const Vector2 at = PagePointToScreen(c.x, c.y, box, screen);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST(BrowserInputMappingTest, TheCanvasHasOnePixelPerDevicePixel) {
    struct Case {
        double width, height, ratio;
        int maxSide;
        PixelSize expected;
    };
    const Case cases[] = {
        {390, 844, 3, 8192, {1170, 2532}},    // a phone
        {390.4, 843.6, 2, 8192, {781, 1687}}, // fractional layout rounds
        {540, 960, 1, 8192, {540, 960}},
        {0, 0, 2, 8192, {1, 1}},         // a canvas not laid out yet
        {400, 800, 0, 8192, {400, 800}}, // a ratio of nothing counts as 1
        {400, 800, -2, 8192, {400, 800}},
        {4000, 8000, 2, 8192, {4096, 8192}}, // too large: cut, aspect kept
    };
    for (const Case& c : cases) {
        const PixelSize size = DevicePixelSize(c.width, c.height, c.ratio, c.maxSide);
        EXPECT_EQ(size.width, c.expected.width) << c.width << "x" << c.height << "@" << c.ratio;
        EXPECT_EQ(size.height, c.expected.height) << c.width << "x" << c.height << "@" << c.ratio;
    }
}
