/*
 * Checks the layout arithmetic of canvases and rectangles: how a screen size becomes a scale
 * factor, how anchors, pivot, size and position become a rectangle on screen, and how screen
 * points map into a rectangle's own space and back. The placement table gives expected corners in
 * canvas units, and its test multiplies them by the canvas scale to compare with pixels. The other
 * tests build small scenes and compare against sums worked out by hand.
 */
#include "UiTestScene.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Scene;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The expected corners are functions of the canvas size, not fixed numbers, so one row can be
// checked at several screen sizes.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    // Expected corners in canvas units from the canvas's bottom left, for a canvas of size C.
    Vector2 (*min)(Vector2 C);
    Vector2 (*max)(Vector2 C);
};

// A corner is its anchor point plus the position, minus size times pivot for the minimum, or plus
// size times (1 - pivot) for the maximum. In the first row the left edge is 0 - 10 + 60 * 0.5 = 20
// and the right edge is C.x - 10 - 60 * 0.5 = C.x - 40. A negative size on a stretched axis
// therefore means margins.
const PlacementCase kPlacements[] = {
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-10, -10},
     {-60, -80},
     [](Vector2) { return Vector2(20, 30); },
     [](Vector2 C) { return C - Vector2(40, 50); }},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     [](Vector2 C) { return C - Vector2(110, 70); },
     [](Vector2 C) { return C - Vector2(10, 20); }},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {5, 5},
     {10, 30},
     [](Vector2) { return Vector2(5, 5); },
     [](Vector2) { return Vector2(15, 35); }},
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     [](Vector2 C) { return C * 0.5f - Vector2(100, 50); },
     [](Vector2 C) { return C * 0.5f + Vector2(100, 50); }},
    {"centred, pivot top-left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {20, 0},
     {100, 100},
     [](Vector2 C) { return C * 0.5f + Vector2(20, -100); },
     [](Vector2 C) { return C * 0.5f + Vector2(120, 0); }},
    {"stretched across the top",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 150},
     [](Vector2 C) { return Vector2(0, C.y - 150); },
     [](Vector2 C) { return C; }},
};

} // namespace

TEST(CanvasTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    const Vector2 reference(1080, 1920);
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({1080, 1920}, reference, 0.5f), 1.f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({540, 960}, reference, 0.5f), 0.5f);
    // Twice as wide, same height: the geometric mean of 2 and 1.
    EXPECT_NEAR(Canvas::ComputeScaleFactor({2160, 1920}, reference, 0.5f), std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(Canvas::ComputeScaleFactor({2160, 1920}, reference, 0.f), 2.f, 1e-5f);
    EXPECT_NEAR(Canvas::ComputeScaleFactor({2160, 1920}, reference, 1.f), 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({0, 1920}, reference, 0.5f), 1.f)
        << "a zero screen keeps scale 1";
}

// Expanding uses the smaller of the two ratios. For 390x844 they are 390 / 1080 = 0.361 and 844 /
// 1920 = 0.440, so the width decides and the layout leaves spare height.
TEST(CanvasTest, ExpandTakesTheSmallerScaleSoTheWholeLayoutStaysOnScreen) {
    const Vector2 reference(1080, 1920);
    struct Case {
        Vector2 screen;
        float scale;
    };
    for (const Case c : {Case{{1080, 1920}, 1.f}, Case{{390, 844}, 390.f / 1080},
                         Case{{1920, 1080}, 1080.f / 1920}, Case{{540, 960}, 0.5f}, Case{{0, 960}, 1.f}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const float scale = Canvas::ComputeExpandScaleFactor(c.screen, reference);
        EXPECT_NEAR(scale, c.scale, 1e-5f);
        // The zero-width screen falls back to scale 1, at which no layout could fit it, so the fit
        // is checked for real widths only.
        if (c.screen.x > 0) {
            EXPECT_LE(reference.x * scale, c.screen.x + 1e-3f);
            EXPECT_LE(reference.y * scale, c.screen.y + 1e-3f);
        }
    }
}

// The elements are made once and the screen is resized under them, so this also checks that
// placement follows a later change of screen size.
TEST(RectTransformTest, AnchorsAndPivotPlaceChildrenAtEveryScreenSize) {
    Scene scene(1080, 1920);
    std::vector<RectTransform*> rects;
    for (const PlacementCase& c : kPlacements)
        rects.push_back(
            &scene.Element(c.name, nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot));

    for (Vector2 screen : {Vector2(1080, 1920), Vector2(720, 1600), Vector2(540, 960)}) {
        scene.world.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const float scale = scene.canvas->scaleFactor();
        EXPECT_FLOAT_EQ(scale, Canvas::ComputeScaleFactor(screen, {1080, 1920}, 0.5f));
        // Canvas units are pixels divided by the scale. At 720x1600 the scale is sqrt(0.667 *
        // 0.833) = 0.745, which gives a canvas of about 966 by 2147 units.
        const Vector2 canvasSize = screen / scale;
        ExpectNear(scene.canvas->rectTransform().rect().size(), canvasSize, "canvas size");
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const PlacementCase& c = kPlacements[i];
            const std::string what = std::string(c.name) + " at " + std::to_string(int(screen.x)) + "x" +
                                     std::to_string(int(screen.y));
            const Rect world = rects[i]->worldRect();
            // World rectangles are in screen pixels, hence the scale on the expected canvas units.
            ExpectNear(world.min(), c.min(canvasSize) * scale, what + " min");
            ExpectNear(world.max(), c.max(canvasSize) * scale, what + " max");
        }
    }
}

TEST(RectTransformTest, NestedChildrenFollowTheirParentsSizeAndMoves) {
    Scene scene;
    auto& panel = scene.Element("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // Stretched along the panel's bottom edge: the width is 400 - 20 = 380, which leaves 10 on
    // each side, and the pivot on the lower edge puts its bottom 10 above the panel's.
    auto& child = scene.Element("child", &panel, {0, 0}, {1, 0}, {0, 10}, {-20, 20}, {0.5f, 0});
    ExpectNear(child.worldRect().min(), {540 - 200 + 10, 960 - 100 + 10}, "child min");
    panel.setSizeDelta({600, 200});
    ExpectNear(child.worldRect().size(), {580, 20}, "the stretched child widens with its parent");
    panel.setAnchoredPosition({100, 0});
    // The panel is now 600 wide and centred at x = 640, so its left edge is 340 and the child
    // starts at 350.
    ExpectNear(child.worldRect().min(), {540 + 100 - 300 + 10, 960 - 100 + 10}, "moves with its parent");
    // A direct move of the local position keeps the anchored position in step.
    child.setLocalPosition(child.localPosition() + Vector3(5, 0, 0));
    ExpectNear(child.anchoredPosition(), {5, 10}, "anchored position follows a direct move");
}

TEST(RectTransformTest, ScreenPointsConvertIntoRectangleSpaceAndBack) {
    Scene scene(540, 960); // canvas scale 0.5
    auto& rect = scene.Element("rotated", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rect.setLocalEulerAngles({0, 0, 90});
    rect.setLocalScale({2, 2, 1});

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270 + 10, 480}, local));
    // 10 screen pixels to the right are 10 / (0.5 * 2) units along the rotated rectangle's -y.
    ExpectNear(local, {0, -10}, "rotated and scaled");
    // The points lie inside the 200x100 rectangle, measured from its centre, with the last one
    // close to a corner.
    for (Vector2 point : {Vector2(0, 0), Vector2(33, -7), Vector2(-90, 45)}) {
        const Vector2 screen = RectTransformUtility::LocalPointToScreenPoint(rect, point);
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, local));
        ExpectNear(local, point, "round trip");
    }
    // After the quarter turn the long side is vertical. It reaches 100 * 2 * 0.5 = 100 pixels up
    // from the centre, so 90 is inside, while the short side reaches only 50 pixels sideways, so
    // 90 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {270, 480 + 90}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {270 + 90, 480}));

    // The plane of the rectangle now runs along the line of sight, so a screen point has no single
    // local point and the conversion must report failure.
    rect.setLocalEulerAngles({0, 90, 0}); // seen edge-on
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270, 480}, local));
    rect.setLocalEulerAngles({0, 0, 0});
    // A zero scale on x cannot be inverted, so this conversion must fail too instead of dividing
    // by zero.
    rect.setLocalScale({0, 1, 1}); // scaled to nothing
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270, 480}, local));
}
