/*
 * Tests the animator's state machine by driving one object's scale and height through tween clips
 * and stepping the world in fixed frames. The fixture registers the states and transitions and
 * records each ended clip by name. The tests set triggers and bools or call Play, run frames, then
 * compare the state, the transform and the recorded names. Clip lengths are whole multiples of a
 * frame, so progress can be predicted exactly.
 */
#include "platform/animation/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// An eighth of a second is exact in binary, so sums of frames carry no error and results can be
// compared for equality. Show takes 4 frames, Hide 2 and one Idle loop 4.
constexpr double kFrame = 0.125;

// A popup-like rig: hidden by default, "Show" and "Hide" from any state, a looping "Idle" after showing.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : body(GameObject::Create("body")), animator(body.AddComponent<Animator>()) {
        // The clip builders capture t by reference, which refers to the Transform itself, so they
        // stay valid after the constructor returns for as long as body exists.
        Transform& t = body.transform();
        // The first state added is the one the animator starts in. Its zero-length tween applies
        // scale 0 at once, and its end is still reported.
        animator.AddState("Hidden", {"Hidden", [&t](Sequence& s) { s.Append(Tweens::Scale(t, 0.f, 0)); }});
        animator.AddState("Show", {"Show", [&t](Sequence& s) {
                                       s.Append(Tweens::Scale(t, 1.f, 0.5f).SetEase(Ease::Linear));
                                   }});
        animator.AddState("Hide", {"Hide", [&t](Sequence& s) {
                                       s.Append(Tweens::Scale(t, 0.f, 0.25f).SetEase(Ease::Linear));
                                   }});
        animator.AddState("Idle",
                          {"Idle",
                           [&t](Sequence& s) {
                               s.Append(Tweens::LocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear))
                                   .Append(Tweens::LocalMoveY(t, 0, 0.25f).SetEase(Ease::Linear));
                           }},
                          true);
        animator.AddAnyStateTransition("Show").WhenTrigger("Show");
        animator.AddAnyStateTransition("Hide").WhenTrigger("Hide");
        // Both conditions must hold: the clip has played through once and the bool is true.
        animator.AddTransition("Show", "Idle").AfterExitTime(1).WhenBool("idle", true);
        animator.onClipEnded.AddUnowned([this](const std::string& state) { ended.push_back(state); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    float scale() const { return body.transform().localScale().x; }

    // Must stay the first member: members are initialised in declaration order, and body is
    // created without being handed a world. The animator in turn is made from body.
    World world;
    GameObject& body;
    Animator& animator;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, ATriggerIsConsumedOnceAndTheEndOfTheClipIsRaised) {
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    EXPECT_EQ(scale(), 0.f);
    animator.SetTrigger("Show");
    // The frame that takes the transition also advances the new clip, so two frames give 0.25 s of
    // the 0.5 s clip and a scale of 0.5.
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Show"));
    EXPECT_FALSE(animator.IsTriggerSet("Show")) << "consumed by the transition";
    EXPECT_FLOAT_EQ(scale(), 0.5f) << "the any-state transition did not restart the clip";
    Frames(2);
    EXPECT_EQ(scale(), 1.f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Hidden", "Show"}));
    Frames(4);
    EXPECT_EQ(ended.size(), 2u) << "a finished clip ends once";
    EXPECT_TRUE(animator.IsInState("Show")) << "the exit transition also needs its bool";

    animator.SetTrigger("Hide");
    animator.SetTrigger("Hide");
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Hide"));
    EXPECT_EQ(scale(), 0.f);
    Frames(3);
    EXPECT_TRUE(animator.IsInState("Hide")) << "setting a trigger twice still fires it once";
}

TEST_F(AnimatorTest, BoolsAndExitTimeLeadToALoopingStateThatEndsEveryLoop) {
    animator.SetBool("idle", true);
    animator.SetTrigger("Show");
    Frames(4);
    EXPECT_TRUE(animator.IsInState("Show"));
    // The clip is complete after 4 frames, but the exit transition is taken on the next one, which
    // already plays a quarter of the first Idle loop.
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Idle"));
    // Drops the names recorded on the way here, so only Idle loops are counted.
    ended.clear();
    Frames(12);
    EXPECT_EQ(ended, (std::vector<std::string>(3, "Idle")));
    // Normalised time keeps its whole loops: 1 + 12 frames of 0.125 s over a 0.5 s clip is 3.25.
    EXPECT_NEAR(animator.normalizedTime(), 3.25f, 1e-5f);
}

TEST_F(AnimatorTest, PlaysFromANormalisedTimeAndHonoursItsSpeed) {
    // Half of Idle is 0.25 s, exactly the end of the upward move, so y is 1 before any frame runs.
    // The next frame covers half of the way down.
    animator.Play("Idle", 0.5f);
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 1.f) << "the first half was applied at once";
    Frames(1);
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.5f);

    // One frame now advances 12.5 s, far beyond the 0.5 s clip; the scale must stop at 1 and the
    // end must still be raised.
    animator.setSpeed(100);
    animator.Play("Show");
    Frames(1);
    EXPECT_EQ(scale(), 1.f);
    EXPECT_EQ(ended.back(), "Show");

    animator.Play("Nowhere");
    EXPECT_TRUE(animator.IsInState("Show")) << "an unknown state is ignored";
}

TEST_F(AnimatorTest, ADisabledAnimatorStopsAndStartsOverWhenEnabledAgain) {
    animator.SetTrigger("Show");
    Frames(2);
    animator.setEnabled(false);
    const float frozen = scale();
    Frames(4);
    EXPECT_EQ(scale(), frozen);
    // Enabling does not resume Show at its frozen scale of 0.5; the machine is back in its first
    // state, which sets the scale to 0 again.
    animator.setEnabled(true);
    Frames(1);
    EXPECT_TRUE(animator.IsInState("Hidden"));
    EXPECT_EQ(scale(), 0.f);
}

} // namespace
