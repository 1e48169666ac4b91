#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

using namespace Engine;

// Stretched anchors with wide padding give a rectangle of negative height on small screens.
TEST(TextLayoutTest, TruncatingIntoARectangleWithNoRoomKeepsNoLines) {
    TextLayoutSettings settings;
    settings.truncate = true;
    settings.fontSize = 20;
    for (const float height : {-10.f, -1000.f, 0.f}) {
        settings.rect = {0, 0, 200, height};
        const TextLayout layout = LayoutText("first\nsecond", settings);
        EXPECT_EQ(layout.lineCount, 0) << "height " << height;
        EXPECT_TRUE(layout.glyphs.empty()) << "height " << height;
    }
}
