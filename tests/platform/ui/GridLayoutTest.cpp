/*
 * Checks that a grid layout places and resizes its children in rows, and does so again when the
 * set of children changes. The fixture builds a scene with one grid and a chosen number of cells;
 * a test changes something, runs a frame so the layout takes effect, and then reads positions
 * back. Positions are compared as distances from the grid's top left corner, which keeps the
 * expected values independent of where the grid sits on the canvas.
 */
#include "UiTestScene.h"
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Scene;

namespace {

// A 560x400 grid of 100x80 cells, three to a row, 20 apart, with 10 of padding on the left and top.
struct Grid {
    Scene scene;
    RectTransform* parent;
    GridLayoutGroup* group;
    // Plain pointers to objects living in the scene, in creation order, which is also the order of
    // the cells.
    std::vector<RectTransform*> children;

    explicit Grid(int count) {
        parent = &scene.Element("grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 400});
        group = &parent->gameObject().AddComponent<GridLayoutGroup>();
        group->setCellSize({100, 80});
        group->setSpacing({20, 20});
        group->setColumns(3);
        // The order is left, right, top, bottom.
        group->setPadding({10, 0, 10, 0});
        // The children start at 30x30, so finding them at 100x80 later proves that the grid
        // resized them.
        for (int i = 0; i < count; ++i)
            children.push_back(&scene.Element("cell" + std::to_string(i), parent, {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0, 0}, {30, 30}));
    }
    // World y grows upwards, so the vertical distance is taken from the two top edges and grows
    // downwards.
    Vector2 TopLeft(const RectTransform& child) const {
        return {child.worldRect().x - parent->worldRect().x,
                parent->worldRect().max().y - child.worldRect().max().y};
    }
};

} // namespace

TEST(GridLayoutTest, FillsRowsFromTheTopLeftInCellsOfOneSizeAndAlignsTheBlock) {
    // Centred, the block starts at 10 + (550 - 340) / 2 = 115 across and 10 + (390 - 180) / 2 =
    // 115 down. The short last row is centred by itself: two cells are 220 wide, so it starts at
    // 10 + (550 - 220) / 2 = 175. A single cell at the bottom right ends at the far edges, giving
    // 560 - 100 = 460 and 400 - 80 = 320.
    struct Case {
        const char* name;
        TextAnchor alignment;
        int count;
        std::vector<Vector2> topLefts;
    };
    // Inside the padding: 550 wide, 390 high; a full row is 340 wide, two rows 180 high.
    const Case cases[] = {
        {"packed top left",
         TextAnchor::UpperLeft,
         5,
         {{10, 10}, {130, 10}, {250, 10}, {10, 110}, {130, 110}}},
        {"centred, the short last row too",
         TextAnchor::MiddleCenter,
         5,
         {{115, 115}, {235, 115}, {355, 115}, {175, 215}, {295, 215}}},
        {"one cell, bottom right", TextAnchor::LowerRight, 1, {{460, 320}}},
    };
    for (const Case& c : cases) {
        Grid grid(c.count);
        grid.group->setChildAlignment(c.alignment);
        grid.scene.Frame();
        for (std::size_t i = 0; i < c.topLefts.size(); ++i) {
            EXPECT_NEAR(grid.TopLeft(*grid.children[i]).x, c.topLefts[i].x, 0.01f) << c.name << " cell " << i;
            EXPECT_NEAR(grid.TopLeft(*grid.children[i]).y, c.topLefts[i].y, 0.01f) << c.name << " cell " << i;
            EXPECT_EQ(grid.children[i]->rect().size(), Vector2(100, 80)) << c.name << " cell " << i;
        }
    }
}

TEST(GridLayoutTest, ChildrenAddedRemovedOrHiddenAreLaidOutAgain) {
    Grid grid(2);
    grid.scene.Frame();
    // The second child should move up into the first cell, at the left padding of 10.
    grid.children[0]->gameObject().SetActive(false);
    grid.scene.Frame();
    EXPECT_NEAR(grid.TopLeft(*grid.children[1]).x, 10, 0.01f) << "an inactive child takes no cell";

    RectTransform& added =
        grid.scene.Element("late", grid.parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5});
    grid.scene.Frame();
    // The hidden child still takes no cell, so the new one gets the second: 10 + 100 + 20 = 130.
    EXPECT_NEAR(grid.TopLeft(added).x, 130, 0.01f);
    EXPECT_EQ(added.rect().size(), Vector2(100, 80));

    // The removal is given two frames to take effect and be laid out. The stored pointer must not
    // be used after this.
    Destroy(&grid.children[1]->gameObject());
    grid.scene.Frame();
    grid.scene.Frame();
    EXPECT_NEAR(grid.TopLeft(added).x, 10, 0.01f) << "a destroyed child gives its cell up";
}
