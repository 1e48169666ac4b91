/*
 * Checks the rotation conventions and the arithmetic between parent and child transforms. The
 * rotation tests work on plain quaternions, while the hierarchy tests make a World before they
 * create any object. Poses are compared within a small tolerance, because they pass through float
 * rotations, while links between transforms are compared exactly.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesUseDegreesAndReadBackInZeroTo360) {
    struct Case {
        Vector3 euler;
        // Where +z should point after the rotation; a zero vector skips that check.
        Vector3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}}, // a positive yaw turns +z towards +x
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}}, // a positive pitch tips the nose down
        {{30, 45, 10}, {}},
    };
    for (const Case& c : cases) {
        const Quaternion q = EulerToQuaternion(c.euler);
        if (glm::length(c.forward) > 0) ExpectNear(q * Vector3(0, 0, 1), c.forward);
        const Vector3 back = QuaternionToEuler(q);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.f);
            EXPECT_LT(back[axis], 360.f);
        }
        const Quaternion again = EulerToQuaternion(back);
        // Rotations are compared, not angles, since different angle triples can describe the same
        // rotation. The absolute value is needed because q and -q are the same rotation too.
        EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.f, 1e-5f);
    }
    EXPECT_NEAR(QuaternionToEuler(EulerToQuaternion({0, -90, 0})).y, 270.f, 1e-3f);
}

TEST(TransformTest, RollIsAppliedFirstThenPitchThenYaw) {
    const Quaternion composed = EulerToQuaternion({20, 30, 40});
    // The rightmost factor acts on a vector first: 40 degrees about z, then 20 about x, then 30
    // about y.
    const Quaternion byHand = AngleAxis(30, {0, 1, 0}) * AngleAxis(20, {1, 0, 0}) * AngleAxis(40, {0, 0, 1});
    EXPECT_NEAR(std::abs(glm::dot(composed, byHand)), 1.f, 1e-6f);
}

TEST(TransformTest, WorldPoseFollowsTheParent) {
    World world;
    Transform& parent = GameObject::Create("parent").transform();
    Transform& child = GameObject::Create("child", &parent).transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and moved
    // by (10, 0, 0), which gives x = 12.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    World world;
    Transform& a = GameObject::Create("a").transform();
    Transform& b = GameObject::Create("b").transform();
    Transform& child = GameObject::Create("child").transform();
    a.setPosition({5, 0, 0});
    b.setPosition({0, 0, 7});
    b.setEulerAngles({0, 180, 0});
    child.setPosition({1, 2, 3});

    child.SetParent(&b, true);
    ExpectNear(child.position(), {1, 2, 3});
    // Seen from b, the child lies at (1, 2, -4) in world axes. Undoing b's half turn about y flips
    // x and z, which gives (-1, 2, 4).
    ExpectNear(child.localPosition(), {-1, 2, 4});
    // Without keeping the world pose, the local pose stays and the world pose moves with the new parent.
    child.SetParent(&a, false);
    ExpectNear(child.localPosition(), {-1, 2, 4});
    // a has no rotation or scale, so its position is simply added: (5, 0, 0) + (-1, 2, 4).
    ExpectNear(child.position(), {4, 2, 4});
    EXPECT_EQ(a.childCount(), 1u);
    EXPECT_EQ(b.childCount(), 0u);
}

TEST(TransformTest, SiblingOrderAndCycleRefusal) {
    World world;
    Transform& root = GameObject::Create("root").transform();
    Transform& first = GameObject::Create("first", &root).transform();
    Transform& second = GameObject::Create("second", &root).transform();
    second.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &second);
    EXPECT_EQ(first.GetSiblingIndex(), 1);
    // first is already a child of root, so this would close a loop. The call is refused without an
    // exception, and the existing links stay as they were.
    root.SetParent(&first);
    EXPECT_EQ(root.parent(), nullptr) << "a transform cannot become its own descendant";
    EXPECT_EQ(root.Find("first"), &first);
}

} // namespace
