/*
 * Runs a small world frame by frame and checks what a camera brain shows while virtual cameras
 * compete for it. The brain picks a live camera by priority and recency, cuts or blends to it, and
 * writes pose and lens to the real camera on its own object. The tests read that object's
 * transform, the lens fields and a log of activation events. Later tests cover what moves a
 * virtual camera or its picture: noise, follow damping and aiming. Time advances only through
 * Frames, so frame counts translate directly into blend progress.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

// Sixty of these make the one second that a default blend lasts.
constexpr double kFrame = 1.0 / 60;

class VirtualCameraTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the world already exists when the rig is
    // created.
    VirtualCameraTest() {
        GameObject& rig = GameObject::Create("Main Camera");
        camera = &rig.AddComponent<Camera>();
        brain = &rig.AddComponent<CameraBrain>();
        // Records each change as a pair of the new and the previous camera, in the order the brain
        // reports them.
        brain->onCameraActivated.AddUnowned([this](VirtualCamera* live, VirtualCamera* previous) {
            activations.emplace_back(live, previous);
        });
    }

    // At equal priority the newest camera wins, so tests start a change simply by making another
    // one with priority 10.
    VirtualCamera& MakeCamera(const std::string& name, Vector3 position, int priority) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(position);
        VirtualCamera& v = object.AddComponent<VirtualCamera>();
        v.setPriority(priority);
        return v;
    }

    void Frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Frame(delta);
    }

    // The pose on screen, which differs from the live virtual camera's own during a blend or under
    // noise.
    Vector3 shown() const { return brain->transform().position(); }

    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> activations;
};

TEST_F(VirtualCameraTest, ShowsHighestPriorityAndNewestRaisedWinsATie) {
    VirtualCamera& low = MakeCamera("low", {0, 0, 0}, 5);
    VirtualCamera& high = MakeCamera("high", {10, 0, 0}, 20);
    MakeCamera("older tie", {20, 0, 0}, 20);
    // Without this the camera made last, \"older tie\", would win at priority 20.
    high.Raise();
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
    EXPECT_FALSE(brain->isBlending()); // the first camera is a cut
    EXPECT_EQ(shown(), Vector3(10, 0, 0));

    low.setPriority(20); // equal priority, newest raised
    // Only the choice is checked from here on: the active camera changes at once, even though the
    // picture may still be blending.
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &low);

    low.setEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);

    low.setEnabled(true); // enabling makes it the newest of its priority again
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &low);

    low.setPriority(0); // lowering never makes it newest
    // The value is the same as before; high still comes ahead of \"older tie\", which shares its
    // priority.
    high.setPriority(20);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
}

TEST_F(VirtualCameraTest, BlendsWithEaseInOutForItsTimeAndRaisesTheEventOncePerChange) {
    VirtualCamera& a = MakeCamera("a", {0, 0, 0}, 10);
    Frames(3);
    // Three frames but one event, because only a change raises it. The first camera has no
    // predecessor, hence the null.
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0], std::make_pair(&a, static_cast<VirtualCamera*>(nullptr)));

    VirtualCamera& b = MakeCamera("b", {10, 0, 0}, 10);
    Frames(1); // the change: still at the old pose
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_FLOAT_EQ(brain->blendDuration(), 1.f);
    EXPECT_NEAR(shown().x, 0.f, 1e-4f);

    Frames(15); // a quarter: the ease is still slow, below the linear 2.5
    EXPECT_GT(shown().x, 0.5f);
    EXPECT_LT(shown().x, 2.5f);
    Frames(15); // half way
    EXPECT_NEAR(shown().x, 5.f, 0.01f);
    EXPECT_TRUE(brain->isBlending());
    // Makes 59 frames of progress, since the frame of the change itself adds none; the blend must
    // still be running one frame before its end.
    Frames(29);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_LT(shown().x, 10.f);
    Frames(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(shown(), Vector3(10, 0, 0));

    // Idles after the blend to show that finishing it raises no further event.
    Frames(30);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[1], std::make_pair(&b, &a));
}

TEST_F(VirtualCameraTest, BlendsRotationAndLensAndWritesTheLensToTheCamera) {
    VirtualCamera& a = MakeCamera("a", {0, 0, 0}, 10);
    a.lens.fieldOfView = 40;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f);

    VirtualCamera& b = MakeCamera("b", {0, 0, 0}, 10);
    b.transform().setEulerAngles({0, 90, 0});
    // In order: field of view, orthographic size, near plane and far plane.
    b.lens = {80, 9, 1, 500};
    Frames(31); // the change, then half a second
    // Half way from 40 to 80 degrees is 60. The default ease is symmetric, so half the time is
    // also half the way.
    EXPECT_NEAR(camera->fieldOfView, 60.f, 0.1f);
    EXPECT_NEAR(camera->orthographicSize, 7.f, 0.01f);
    EXPECT_NEAR(brain->transform().eulerAngles().y, 45.f, 0.2f);
    // Together with the 31 frames above this is the change plus a full second, so the values must
    // be b's own.
    Frames(30);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 1.f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 500.f);
    EXPECT_NEAR(brain->transform().eulerAngles().y, 90.f, 1e-3f);
}

// Behind a target and then in front of it, both aimed at it: half way round the blend still looks at it,
// where turning the two rotations alone would look past it at nothing.
TEST_F(VirtualCameraTest, ABlendBetweenTwoCamerasAimedAtOneTargetKeepsItInView) {
    GameObject& target = GameObject::Create("target");
    target.transform().setPosition({0, 0, 20});
    VirtualCamera& behind = MakeCamera("behind", {0, 4, 10}, 10);
    behind.lookAt = &target.transform();
    Frames(2);
    VirtualCamera& ahead = MakeCamera("ahead", {6, 4, 30}, 10);
    ahead.lookAt = &target.transform();
    float widest = 0;
    // Covers the change and all 60 blend steps, so the worst moment cannot fall between two
    // checks.
    for (int frame = 0; frame <= 60; ++frame) {
        Frames(1);
        const Vector3 toTarget = glm::normalize(target.transform().position() - shown());
        // Rounding can push the dot product slightly past 1, where acos gives NaN; std::max would
        // then drop that frame unnoticed. The clamp prevents this.
        const float off = std::acos(std::clamp(glm::dot(toTarget, brain->transform().forward()), -1.f, 1.f));
        widest = std::max(widest, off * Mathf::Rad2Deg);
    }
    EXPECT_FALSE(brain->isBlending());
    EXPECT_LT(widest, 5.f) << "degrees between the view's centre and the target at the worst moment";
}

TEST_F(VirtualCameraTest, CutsWhereTheCameraThePairOrTheBrainSaysSo) {
    MakeCamera("a", {0, 0, 0}, 10);
    Frames(1);

    VirtualCamera& b = MakeCamera("b", {10, 0, 0}, 10);
    b.blendIn = CameraBlend::Cut();
    Frames(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(shown(), Vector3(10, 0, 0));

    // The rule is matched by the names of the outgoing and the incoming camera.
    brain->customBlends.push_back({"b", "c", {CameraBlend::Style::Linear, 2}});
    VirtualCamera& c = MakeCamera("c", {20, 0, 0}, 10);
    c.blendIn = CameraBlend::Cut(); // the pair rule comes first
    // One frame for the change and 60 for one second, half of the rule's two: x is 10 + 10 / 2 =
    // 15.
    Frames(61);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(shown().x, 15.f, 0.01f); // linear, half of 2 s

    // Takes effect on the next frame and ends a blend that is already under way.
    brain->RequestCut();
    Frames(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(shown(), Vector3(20, 0, 0));
}

TEST_F(VirtualCameraTest, InterruptedBlendContinuesSmoothlyAndSurvivesADestroyedCamera) {
    MakeCamera("a", {0, 0, 0}, 10);
    Frames(1);
    VirtualCamera& b = MakeCamera("b", {10, 0, 0}, 10);
    // Stops half way between a and b, so the next change interrupts a blend and starts from a pose
    // that belongs to neither camera.
    Frames(31);
    const Vector3 before = shown();

    MakeCamera("c", {0, 10, 0}, 10);
    Frames(1);
    EXPECT_NEAR(glm::distance(shown(), before), 0.f, 1e-3f); // no jump at the interruption
    // b is part of what the running blend started from, so the brain has to carry on without
    // reading the destroyed camera.
    Destroy(b.gameObject());
    Frames(1);
    EXPECT_TRUE(brain->isBlending());
    Frames(60);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(glm::distance(shown(), Vector3(0, 10, 0)), 0.f, 1e-4f);
    // One event each for a, b and c; destroying b, no longer the active camera, adds none.
    EXPECT_EQ(activations.size(), 3u);
}

TEST_F(VirtualCameraTest, ZeroAmplitudeGainAddsNoMotionAndAGainShakesWithinTheProfile) {
    VirtualCamera& v = MakeCamera("shaky", {1, 2, 3}, 10);
    v.transform().setEulerAngles({10, 20, 0});
    CameraNoise& noise = v.gameObject().AddComponent<CameraNoise>();
    noise.profile = NoiseProfile::Handheld();
    noise.amplitudeGain = 0;
    const Quaternion still = v.transform().rotation();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_EQ(shown(), Vector3(1, 2, 3));
        // Compared exactly: with a gain of zero not even a rounding error may reach the pose.
        ASSERT_EQ(brain->transform().rotation(), still);
    }

    noise.amplitudeGain = 2;
    float furthest = 0;
    bool moved = false;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const float d = glm::distance(shown(), Vector3(1, 2, 3));
        furthest = std::max(furthest, d);
        moved = moved || d > 1e-3f;
    }
    EXPECT_TRUE(moved);
    // The bound is the gain of 2 times the length of the profile's largest offsets: 2 * 0.0768,
    // about 0.154.
    EXPECT_LE(furthest, 2 * glm::length(Vector3(0.05f, 0.05f, 0.03f)) + 1e-4f);
    EXPECT_EQ(v.transform().position(), Vector3(1, 2, 3)); // the virtual camera itself stays put

    noise.frequencyGain = 0; // a frozen walk holds one offset
    Frames(1);
    const Vector3 held = shown();
    Frames(10);
    EXPECT_EQ(shown(), held);
}

TEST_F(VirtualCameraTest, FollowOffsetIsInTargetSpaceAndDampingConvergesAtAnyFrameRate) {
    // Plays the same scene at a given frame rate and returns where the follower ends up.
    auto run = [&](double delta, int frames) {
        GameObject& target = GameObject::Create("target");
        target.transform().setEulerAngles({0, 90, 0}); // target's +z is world +x
        VirtualCamera& v = MakeCamera("follower", {0, 0, 0}, 10);
        v.follow = &target.transform();
        v.followOffset = {0, 2, -6};
        v.damping = {0.5f, 0.5f, 0.5f};
        Frames(1, delta); // the first update snaps
        // Six units behind the target along its own z, which points along world +x, puts the
        // camera at x = -6.
        EXPECT_NEAR(glm::distance(v.transform().position(), Vector3(-6, 2, 0)), 0.f, 1e-4f);
        target.transform().setPosition({0, 0, 10}); // a sideways step of the target
        Frames(frames, delta);
        const Vector3 after = v.transform().position();
        Destroy(target);
        Destroy(v.gameObject());
        // Lets the destruction take effect, so the next run does not meet this run's camera.
        Frames(1, delta);
        return after;
    };
    // After 0.5 s of damping 0.5 s, 1% of the gap is left, whatever the frame rate.
    const Vector3 at30 = run(1.0 / 30, 15), at120 = run(1.0 / 120, 60);
    // Both runs last 0.5 s, as 15 / 30 and 60 / 120. The gap of 10 shrinks to 0.1, which leaves z
    // at 9.9, while x had no gap to close.
    EXPECT_NEAR(at30.z, 9.9f, 1e-3f);
    EXPECT_NEAR(at120.z, 9.9f, 1e-3f);
    EXPECT_NEAR(at30.x, -6.f, 1e-4f);
}

TEST_F(VirtualCameraTest, DampingIsPerAxisAndAimTurnsTowardsTheLookAtTarget) {
    GameObject& target = GameObject::Create("target");
    VirtualCamera& v = MakeCamera("chase", {0, 0, 0}, 10);
    v.follow = &target.transform();
    v.lookAt = &target.transform();
    v.followOffset = {0, 3, -8};
    // The target is not rotated, so its axes are the world's and the three values apply to x, y
    // and z directly.
    v.damping = {0, 0, 2}; // sideways snaps, along the track lags
    v.aimDamping = 0.2f;
    Frames(1);
    target.transform().setPosition({4, 0, 20});
    Frames(1);
    EXPECT_NEAR(v.transform().position().x, 4.f, 1e-4f);
    // The goal is z = 20 - 8 = 12, starting from -8. One frame of a 2 s damping closes only about
    // 4% of that gap of 20, which leaves z near -7.2.
    EXPECT_LT(v.transform().position().z, 1.f);
    // Four seconds are two damping times, each leaving 1% of the gap.
    Frames(240);
    EXPECT_NEAR(glm::distance(v.transform().position(), Vector3(4, 3, 12)), 0.f, 0.01f); // 0.01% of 20 left
    const Vector3 toTarget = glm::normalize(Vector3(4, 0, 20) - v.transform().position());
    EXPECT_NEAR(glm::dot(v.transform().forward(), toTarget), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(brain->transform().forward(), toTarget), 1.f, 1e-4f);
}

TEST(DampingFraction, ZeroSnapsAndStepsComposeExactly) {
    // No damping closes the whole gap in one step, and no elapsed time closes none of it.
    EXPECT_EQ(DampingFraction(0, 0.016f), 1.f);
    EXPECT_EQ(DampingFraction(1, 0), 0.f);
    // The part left over is 0.01^(time / damping): half a second leaves 0.1, and two quarters
    // leave 0.316 * 0.316, the same. This is what makes damping independent of the frame rate.
    const float oneStep = 1 - DampingFraction(1, 0.5f);
    const float twoSteps = (1 - DampingFraction(1, 0.25f)) * (1 - DampingFraction(1, 0.25f));
    EXPECT_NEAR(oneStep, twoSteps, 1e-6f);
    EXPECT_NEAR(1 - DampingFraction(1, 1), 0.01f, 1e-6f);
}

} // namespace
