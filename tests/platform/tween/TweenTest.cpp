/*
 * Drives the tween system through a real World, frame by frame, and checks the values, callbacks
 * and handle states that result. A tween reads its start through a getter, writes through a setter
 * as the world advances, and is controlled through a Tween handle that stays usable as an object
 * after the tween has gone. The tests cover loops, delays, killing, destroyed targets, time scale,
 * punches, shakes, rotations and changes made from inside callbacks. Most step by 1/8 s and
 * compare with values worked out from the frame count.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Engine;

namespace {

// Frames of 1/8 s add up exactly, so times in these tests land on loop ends without rounding.
constexpr double kFrame = 0.125;

class TweenTest : public ::testing::Test {
protected:
    // Advances the world by count steps of 1/8 s, so a duration of 0.5 takes four frames and one
    // of 1 takes eight.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    // Both lambdas work on the fixture's value, so several tweens made here write to the same
    // float. The start is whatever value holds when the tween starts, not when this is called.
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    World world;
    float value = 0;
};

TEST_F(TweenTest, ReachesTheExactEndWithTheDefaultEaseAndFiresOnCompleteOnce) {
    int completions = 0;
    Tween tween = FloatTo(10, 0.5f).OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_FLOAT_EQ(value, 7.5f) << "OutQuad by default: 0.75 of the way at half time";
    EXPECT_TRUE(tween.IsPlaying());
    Frames(2);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive()) << "a finished tween is dropped and its handle goes quiet";
    // These calls go through a handle whose tween is gone. They must do nothing, which the
    // unchanged completion count confirms four frames later.
    tween.Kill(true);
    tween.SetDelay(3).Restart();
    Frames(4);
    EXPECT_EQ(completions, 1);

    Tweens::SetDefaultEase(Ease::Linear);
    // Starts from the 10 left by the first tween; half way to 20 in a straight line is 15.
    FloatTo(20, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 15.f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    int starts = 0;
    FloatTo(1, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { ++starts; });
    Frames(1);
    value = 0.5f; // changed during the delay: the tween starts from here
    // This frame uses up the 0.25 s delay exactly, so the tween starts with no progress and reads
    // 0.5. One frame later it is half way from 0.5 to 1, which is 0.75.
    Frames(1);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(starts, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Frames(1);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(starts, 1);
}

// The moment a loop ends already counts as the start of the next one, so Restart shows 0 there.
// Yoyo turns round and shows 1, 0, 1, while Incremental adds each loop's distance to the last.
struct LoopCase {
    LoopType type;
    float afterOne, afterTwo, afterThree; // at the end of each loop
    float midFourth;                      // half way through the fourth loop
};

TEST_F(TweenTest, LoopModesAfterOneTwoAndThreeLoops) {
    const LoopCase cases[] = {
        {LoopType::Restart, 0, 0, 0, 0.5f},
        {LoopType::Yoyo, 1, 0, 1, 0.5f},
        {LoopType::Incremental, 1, 2, 3, 3.5f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        int steps = 0;
        Tween tween =
            FloatTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, c.type).OnStepComplete([&] { ++steps; });
        // A loop takes four frames. The fourteen frames run here make three and a half loops,
        // hence three step callbacks and a still running tween.
        Frames(2);
        EXPECT_FLOAT_EQ(value, 0.5f);
        Frames(2);
        EXPECT_FLOAT_EQ(value, c.afterOne);
        Frames(4);
        EXPECT_FLOAT_EQ(value, c.afterTwo);
        Frames(4);
        EXPECT_FLOAT_EQ(value, c.afterThree);
        Frames(2);
        EXPECT_FLOAT_EQ(value, c.midFourth);
        EXPECT_EQ(steps, 3);
        EXPECT_TRUE(tween.IsPlaying());
        // An endless tween would go on writing to value during the next case.
        tween.Kill();
    }
}

TEST_F(TweenTest, FiniteYoyoEndsWhereItsLastLoopEnds) {
    int completions = 0;
    FloatTo(1, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_EQ(value, 1.f);
    Frames(2);
    EXPECT_EQ(value, 0.f) << "two Yoyo loops come back to the start";
    EXPECT_EQ(completions, 1);
    // With its loops done, the tween has left the system as well as reached its value.
    EXPECT_EQ(Tweens::System().activeCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteLeavesTheEndAndFiresOnCompleteOnceWithoutItStopsWhereItIs) {
    int completions = 0, kills = 0;
    Tween a = FloatTo(4, 1).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Frames(1);
    // One frame into eight, Kill(true) jumps to the end value and fires OnComplete and OnKill once
    // each. The repeated call below finds a dead handle and adds nothing.
    a.Kill(true);
    EXPECT_EQ(value, 4.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    a.Kill(true);
    Frames(8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);

    Tween b = FloatTo(0, 1).OnComplete([&] { ++completions; });
    Frames(4);
    // Without completion the value stays where the last frame put it; eight more frames would have
    // finished the tween had it survived.
    const float halfway = value;
    b.Kill();
    Frames(8);
    EXPECT_EQ(value, halfway);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(b.IsActive());

    // Completing an endless tween ends its current loop.
    value = 0;
    Tween c = FloatTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
        ++completions;
    });
    // Five frames are 0.625 s, a quarter into the second loop. That loop runs from 1 to 2, so
    // Complete must leave 2.
    Frames(5);
    c.Complete();
    EXPECT_EQ(value, 2.f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensBeforeTheyTouchIt) {
    GameObject& box = GameObject::Create("box");
    int completions = 0;
    // Move ties its tween to the transform by itself, while the plain float tween below needs
    // SetTarget to be tied to it. Both must end with the object.
    Tween move = Tweens::Move(box.transform(), Vector3(0, 0, 8), 1).OnComplete([&] { ++completions; });
    int writes = 0;
    Tween bound = FloatTo(3, 1).SetTarget(box.transform()).OnUpdate([&] { ++writes; });
    Tween other = FloatTo(3, 2);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(box.transform()));
    Destroy(box);
    Frames(1); // destroyed at the end of this frame
    // The count is taken after the frame in which the object goes, since the tween may still write
    // earlier in that frame.
    const int writesBefore = writes;
    Frames(8);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(other.IsActive()) << "an unbound tween is not affected";
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneIsNeverCompletedOrNotifiedAndASequenceDiesWithItsFirstTarget) {
    GameObject& box = GameObject::Create("box");
    int writes = 0, completions = 0, kills = 0;
    Tween bound = FloatTo(1, 1).SetTarget(box).OnUpdate([&] { ++writes; }).OnComplete([&] { ++completions; });
    bound.OnKill([&] { ++kills; });
    int sequenceCallbacks = 0;
    // The sequence gets no target of its own. It has to end with the box because its first tween
    // moves the box, even though the interval and callback do not touch it.
    Tweens::NewSequence()
        .Append(Tweens::LocalMove(box.transform(), Vector3(1), 0.25f))
        .AppendInterval(1)
        .AppendCallback([&] { ++sequenceCallbacks; });
    Frames(1);
    Destroy(box);
    Frames(1); // the box goes at the end of this frame; its tweens are still listed
    const int writesBefore = writes;
    EXPECT_FALSE(bound.IsActive());
    // Asks for completion at the point where a tween is still listed but its target is gone.
    // Neither this nor the handle's Kill may write a value or call back.
    Tweens::KillAll(true);
    bound.Kill(true);
    // Twelve frames are 1.5 s, beyond the 1.25 s after which the sequence's callback would have
    // been due.
    Frames(12);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 0) << "on-kill could reach the object that is gone";
    EXPECT_EQ(sequenceCallbacks, 0);
    EXPECT_EQ(Tweens::System().activeCount(), 0);
}

TEST_F(TweenTest, AThrowingSetterCostsOnlyItsOwnTween) {
    Log::StartCapture();
    // The exception is thrown from inside the world's update. It must be logged and end this
    // tween, while the one made next still reaches its end in the same frames.
    Tween broken = Tweens::Value(0.f, 1.f, 1, [](float) { throw std::runtime_error("bad setter"); });
    FloatTo(1, 0.25f).SetEase(Ease::Linear);
    Frames(2);
    const std::string logged = Log::StopCapture();
    EXPECT_NE(logged.find("bad setter"), std::string::npos);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, KillByTargetReachesOnlyThatTargetsTweens) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Tweens::Scale(a.transform(), 2.f, 1);
    Tweens::LocalMove(a.transform(), Vector3(1), 1);
    Tween onB = Tweens::Scale(b.transform(), 2.f, 1);
    Frames(1);
    // Kill returns how many tweens it ended: the scale and the move on a, but not the scale on b.
    EXPECT_EQ(Tweens::Kill(a.transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(a.transform()));
    EXPECT_TRUE(onB.IsPlaying());
    // Passing true completes the tween first, so the scale jumps to 2.
    EXPECT_EQ(Tweens::Kill(b.transform(), true), 1);
    EXPECT_EQ(b.transform().localScale(), Vector3(2));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleAndPausedOnesWait) {
    float scaled = 0, unscaled = 0, paused = 0;
    Tweens::Value(0.f, 1.f, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Value(0.f, 1.f, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Tween p = Tweens::Value(0.f, 1.f, 1, [&](float v) { paused = v; }).SetEase(Ease::Linear).Pause();
    // Four frames at scale 0 bring the unscaled tween to 0.5 and leave the others at 0. Two frames
    // at scale 2 then count as 0.5 s for the scaled tweens but as 0.25 s for the unscaled one,
    // which gets to 0.75.
    Time::setTimeScale(0);
    Frames(4);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_EQ(paused, 0.f);
    EXPECT_FALSE(p.IsPlaying());
    Time::setTimeScale(2);
    p.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(paused, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, PunchesSwingTowardsThePunchAndEndExactlyOnTheStart) {
    GameObject& button = GameObject::Create("button");
    button.transform().setLocalScale(Vector3(1.3f, 0.7f, 1));
    const Vector3 start = button.transform().localScale();
    float maxX = 0, minX = 10;
    // The last argument is the elasticity. At 1 the swing also goes to the far side of the start,
    // which minX records.
    Tweens::PunchScale(button.transform(), Vector3(0.2f), 0.5f, 10, 1).OnUpdate([&] {
        maxX = std::max(maxX, button.transform().localScale().x);
        minX = std::min(minX, button.transform().localScale().x);
    });
    // Forty frames of 1/60 s run past the 0.5 s duration without landing on it, so the exact match
    // below shows that the start is restored and not merely approached.
    for (int i = 0; i < 40; ++i)
        world.Frame(1.0 / 60);
    EXPECT_EQ(button.transform().localScale(), start);
    EXPECT_GT(maxX, start.x + 0.1f);
    EXPECT_LT(minX, start.x - 0.05f) << "elasticity 1 swings past the start";

    // No elasticity: never below the start.
    value = 2;
    float lowest = 2;
    Tweens::Punch([&] { return value; }, [&](float v) { value = v, lowest = std::min(lowest, v); }, 1, 0.5f,
                  6, 0);
    Frames(6);
    EXPECT_EQ(value, 2.f);
    EXPECT_GE(lowest, 2.f);

    const Quaternion rotation = EulerToQuaternion(Vector3(10, 20, 30));
    button.transform().setLocalRotation(rotation);
    Tweens::PunchRotation(button.transform(), Vector3(0, 30, 0), 0.5f, 3, 0.3f);
    Frames(1);
    EXPECT_NE(button.transform().localRotation(), rotation);
    // Four frames in all make up the 0.5 s, after which the rotation must equal the original
    // exactly.
    Frames(3);
    EXPECT_EQ(button.transform().localRotation(), rotation);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthEndsOnTheStartAndRepeatsWithTheSeed) {
    // Seeds the generator, shakes a new object for a little over its 1 s and returns each position
    // it was given. Running it twice shows that the path depends on the seed alone.
    auto run = [&] {
        Random::InitState(7);
        GameObject& cam = GameObject::Create("cam");
        cam.transform().setLocalPosition(Vector3(1, 2, 3));
        std::vector<Vector3> path;
        Tweens::ShakePosition(cam.transform(), 1, Vector3(0.5f, 0.5f, 0), 10, 90).OnUpdate([&] {
            path.push_back(cam.transform().localPosition());
        });
        for (int i = 0; i < 70; ++i)
            world.Frame(1.0 / 60);
        EXPECT_EQ(cam.transform().localPosition(), Vector3(1, 2, 3));
        return path;
    };
    const std::vector<Vector3> first = run();
    float farthest = 0;
    for (const Vector3& p : first) {
        farthest = std::max(farthest, glm::length(p - Vector3(1, 2, 3)));
        EXPECT_EQ(p.z, 3.f) << "no strength on z";
    }
    EXPECT_GT(farthest, 0.1f);
    // The limit applies to the length of the offset. Two axes each reaching 0.5 on their own would
    // allow about 0.707.
    EXPECT_LE(farthest, 0.5f + 1e-5f);
    EXPECT_EQ(run(), first);
}

TEST_F(TweenTest, EulerRotationsGoTheShortestWayOrTheFullTurnAndIncrementalLoopsKeepSpinning) {
    GameObject& car = GameObject::Create("car");
    Transform& t = car.transform();
    auto yaw = [&] { return t.eulerAngles().y; };

    t.setEulerAngles(Vector3(0, 350, 0));
    // From 350 to 10 the short way is 20 degrees, so half time falls on 0. DeltaAngle is used
    // because that angle may also read as just under 360.
    Tweens::Rotate(t, Vector3(0, 10, 0), 1).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw(), 0), 0, 1e-3f) << "through 0, not through 180";
    Frames(4);
    EXPECT_NEAR(yaw(), 10, 1e-3f);

    t.setEulerAngles(Vector3(0));
    // 720 degrees in one second is 90 per frame. The default mode would see no turn to make, as
    // 720 and 0 are the same orientation.
    Tweens::Rotate(t, Vector3(0, 720, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(yaw(), 90, 1e-3f);

    // The previous tween has most of its second left and would go on writing to the same rotation.
    Tweens::Kill(t);
    t.setEulerAngles(Vector3(0));
    Tweens::Rotate(t, Vector3(0, 180, 0), 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Frames(6);
    EXPECT_NEAR(yaw(), 270, 1e-3f) << "a loop and a half of half turns";

    Tweens::Kill(t);
    t.setRotation(Quaternion(1, 0, 0, 0));
    const Quaternion end = AngleAxis(90, Vector3(1, 0, 0));
    Tweens::RotateQuaternion(t, end, 1).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(glm::degrees(glm::angle(t.rotation())), 45, 1e-2f);
    Frames(4);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), end)), 1.f, 1e-6f);
}

TEST_F(TweenTest, RelativeFromColourAndCurveEasedTweens) {
    value = 5;
    // Relative makes the 2 an offset from the start value, so the tween ends at 5 + 2 = 7.
    FloatTo(2, 0.25f).SetRelative();
    Frames(2);
    EXPECT_EQ(value, 7.f);

    GameObject& arrow = GameObject::Create("arrow");
    arrow.transform().setLocalScale(Vector3(1, 3, 1));
    // From swaps the ends: the given 0 becomes the start and the current 3 the end, so half time
    // shows 1.5. The exact match at the end also shows that x and z were left alone.
    Tweens::ScaleY(arrow.transform(), 0, 0.5f).SetEase(Ease::Linear).From();
    EXPECT_EQ(arrow.transform().localScale().y, 0.f) << "From shows its start at once";
    Frames(2);
    EXPECT_FLOAT_EQ(arrow.transform().localScale().y, 1.5f);
    Frames(2);
    EXPECT_EQ(arrow.transform().localScale(), Vector3(1, 3, 1));

    Color colour(1, 0, 0, 1);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(0, 0, 1, 0), 0.5f)
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);

    Vector2 size(0);
    Tweens::To([&] { return size; }, [&](const Vector2& v) { size = v; }, Vector2(100, 40), 0.5f)
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(size, Vector2(50, 20));

    // An authored curve that goes out and comes back: the tween ends where the curve does.
    value = 0;
    AnimationCurve outAndBack({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    FloatTo(20, 1).SetEase(outAndBack);
    // Half way the curve is at 1, which puts the value at 20. It ends at 0, so the tween finishes
    // back at its start, not at the end value it was given.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 20.f);
    Frames(4);
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenTest, KeptTweensRestartAndGotoJumpsWithoutCallbacks) {
    int completions = 0;
    // With automatic killing off, the tween stays in the system after completing, so its handle
    // can restart it.
    Tween t = FloatTo(1, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_EQ(value, 0.f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // 0.375 s of 0.5 s is 0.75. The jump leaves the tween paused, which the four idle frames
    // confirm; one more frame after Play supplies the missing 0.125 s and the second completion.
    t.Goto(0.375f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(t.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.75f);
    t.Play();
    Frames(1);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTheSystemUpdates) {
    float second = 0;
    // Empty until the callback below fills it, so the test can follow a tween created in the
    // middle of an update.
    Tween chained;
    Tween victim = Tweens::Value(0.f, 1.f, 5, [](float) {});
    // Both removing a tween and adding one happen while the system is going through its tweens, so
    // the update has to cope with its set changing underneath it.
    FloatTo(1, 0.25f).OnComplete([&] {
        victim.Kill();
        chained = Tweens::Value(0.f, 1.f, 0.25f, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Frames(2);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(second, 0.f) << "a tween made during the update starts on the next one";
    Frames(2);
    EXPECT_EQ(second, 1.f);
}

} // namespace
