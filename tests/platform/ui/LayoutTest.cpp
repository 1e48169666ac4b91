/*
 * Checks how a horizontal layout group sets the position and width of its children, and when it
 * lays them out again. The fixture builds one row with three children; tests set options on the
 * group, run a frame and read edges relative to the row. Control decides whether the group sets a
 * child's width, and expansion decides whether spare room is shared out between slots, so the two
 * are tested apart and together. Later checks cover order, activity and opting out.
 */
#include "UiTestScene.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Scene;

namespace {

// A 600x100 row with three 100x50 children, padding 10 on the left and 5 at the top, spacing 20.
struct Row {
    Scene scene;
    RectTransform* parent;
    HorizontalLayoutGroup* group;
    std::vector<RectTransform*> children;

    Row() {
        parent = &scene.Element("row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
        group = &parent->gameObject().AddComponent<HorizontalLayoutGroup>();
        group->setSpacing(20);
        // The order is left, right, top, bottom, so this leaves 590 across and 95 down for the
        // children.
        group->setPadding({10, 0, 5, 0});
        for (const char* name : {"a", "b", "c"})
            children.push_back(&scene.Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}));
    }
    // Left edge of a child from the row's left edge, and its width.
    float Left(const RectTransform& child) const { return child.worldRect().x - parent->worldRect().x; }
    // Measured downwards from the row's top edge, because world y grows upwards.
    float Top(const RectTransform& child) const {
        return parent->worldRect().max().y - child.worldRect().max().y;
    }
};

} // namespace

TEST(HorizontalLayoutTest, PlacesChildrenWithSpacingPaddingAndAlignment) {
    // Packed left, each child starts 100 + 20 after the one before. Centred, the three take 340 of
    // 590, so the first starts at 10 + (590 - 340) / 2 = 135. With preferred widths of 50, 100 and
    // 150 the second starts at 10 + 50 + 20 = 80 and the third at 80 + 100 + 20 = 200. Kept sizes
    // in expanded slots start where the slots do but stay 100 wide.
    struct Case {
        const char* name;
        bool controlWidth, expandWidth;
        TextAnchor alignment;
        std::vector<float> preferred; // layout element widths, when set
        std::vector<float> lefts, widths;
    };
    // This comes to about 183.33, so the second slot starts at 10 + third + 20 and the third at 10
    // + 2 * (third + 20).
    const float third = 550.f / 3; // 590 inside the padding, less two gaps of 20
    const Case cases[] = {
        {"kept sizes, packed left", false, false, TextAnchor::UpperLeft, {}, {10, 130, 250}, {100, 100, 100}},
        {"kept sizes, centred", false, false, TextAnchor::UpperCenter, {}, {135, 255, 375}, {100, 100, 100}},
        {"controlled and expanded",
         true,
         true,
         TextAnchor::UpperLeft,
         {},
         {10, 30 + third, 50 + 2 * third},
         {third, third, third}},
        {"controlled, preferred widths",
         true,
         false,
         TextAnchor::UpperLeft,
         {50, 100, 150},
         {10, 80, 200},
         {50, 100, 150}},
        {"kept sizes in expanded slots",
         false,
         true,
         TextAnchor::UpperLeft,
         {},
         {10, 30 + third, 50 + 2 * third},
         {100, 100, 100}},
    };
    for (const Case& c : cases) {
        Row row;
        // The second argument is for height, which stays uncontrolled and unexpanded throughout.
        // With upper alignments only, the top edge is therefore 5 in every case.
        row.group->setChildControl(c.controlWidth, false);
        row.group->setChildForceExpand(c.expandWidth, false);
        row.group->setChildAlignment(c.alignment);
        // Runs only for the case that lists widths; in the others the children have no layout
        // element.
        for (std::size_t i = 0; i < c.preferred.size(); ++i)
            row.children[i]->gameObject().AddComponent<LayoutElement>().preferredWidth = c.preferred[i];
        row.scene.Frame();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(row.Left(*row.children[i]), c.lefts[i], 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(row.children[i]->rect().width, c.widths[i], 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(row.Top(*row.children[i]), 5, 0.01f) << c.name << " child " << i;
        }
    }
}

TEST(HorizontalLayoutTest, FollowsOrderAndActivityAndStaysPutWhenSwitchedOff) {
    Row row;
    // Without expansion the children are packed, so the slots start at 10, 130 and 250.
    row.group->setChildForceExpand(false, false);
    row.scene.Frame();
    auto& [a, b, c] = *reinterpret_cast<RectTransform*(*)[3]>(row.children.data());
    EXPECT_NEAR(row.Left(*a), 10, 0.01f);

    // The order becomes b, c, a, which puts a in the third slot at 10 + 2 * 120 = 250.
    a->SetAsLastSibling();
    row.scene.Frame();
    EXPECT_NEAR(row.Left(*b), 10, 0.01f) << "a new order is laid out";
    EXPECT_NEAR(row.Left(*a), 250, 0.01f);

    // The order changes while the group is off. The old positions must survive the frame, and the
    // new order must still be picked up once it is on again.
    row.group->setEnabled(false);
    a->SetAsFirstSibling();
    row.scene.Frame();
    EXPECT_NEAR(row.Left(*b), 10, 0.01f) << "switched off, the children stay put";
    EXPECT_NEAR(row.Left(*a), 250, 0.01f);

    row.group->setEnabled(true);
    // Only a and c remain in the row, so c closes up to the second slot at 130.
    b->gameObject().SetActive(false);
    row.scene.Frame();
    EXPECT_NEAR(row.Left(*a), 10, 0.01f) << "switched on again, it lays out the current order";
    EXPECT_NEAR(row.Left(*c), 130, 0.01f) << "an inactive child takes no room";

    // If the group still placed this child, the frame would overwrite the position set on the next
    // line.
    c->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    c->setAnchoredPosition({400, -20});
    row.scene.Frame();
    EXPECT_NEAR(c->anchoredPosition().x, 400, 0.01f) << "an ignored child is left where it was put";
}
