/*
 * Plays sequences of tweens, intervals and callbacks through a World in fixed frames and checks
 * what ran, when and with what result. Step builds a tween that writes to a variable and, through
 * Note, records its start and end with the game time in a shared log. The tests then cover
 * placement on the timeline, loops, early completion, killing, destroyed targets and endless play.
 * Sequences advance when the world runs a frame, while calls such as Complete and Kill act at
 * once.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

constexpr double kFrame = 0.125;

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.emplace_back(static_cast<float>(Time::time()), what); };
    }
    // The setter keeps a reference to into, so that variable must live as long as the tween can
    // still write to it.
    Tween Step(float& into, float duration, const std::string& name) {
        return Tweens::Value(0.f, 1.f, duration, [&into](float v) { into = v; })
            .SetEase(Ease::Linear)
            .OnStart(Note(name + " start"))
            .OnComplete(Note(name + " done"));
    }

    World world;
    std::vector<std::pair<float, std::string>> log;
};

TEST_F(SequenceTest, TweensIntervalsAndCallbacksRunInOrderAtTheirTimes) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Tweens::NewSequence();
    // Append places at the current end, Insert at a given time and Join alongside the last
    // appended item: a runs 0 to 0.5, the gap ends at 0.75, c and d run 0.75 to 1, and b sits at
    // 0.25 to 0.5 without lengthening anything.
    s.Append(Step(a, 0.5f, "a"))
        .AppendInterval(0.25f)
        .AppendCallback(Note("callback"))
        .Insert(0.25f, Step(b, 0.25f, "b"))
        .InsertCallback(0.125f, Note("early"))
        .Append(Step(c, 0.25f, "c"))
        .Join(Step(d, 0.25f, "d"))
        .OnComplete(Note("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
    Frames(7);
    const std::vector<std::pair<float, std::string>> expected = {
        {0.125f, "a start"}, {0.125f, "early"},   {0.25f, "b start"},    {0.5f, "a done"},
        {0.5f, "b done"},    {0.75f, "callback"}, {0.75f, "c start"},    {0.75f, "d start"},
        {1.f, "c done"},     {1.f, "d done"},     {1.f, "sequence done"}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(d, 1.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopsOfItsOwnReplayCallbacksAndYoyoComesBack) {
    GameObject& star = GameObject::Create("star");
    int atStart = 0, atEnd = 0;
    Sequence restart = Tweens::NewSequence();
    restart.InsertCallback(0, [&] { ++atStart; })
        .Append(Tweens::Scale(star.transform(), 0.f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(star.transform(), 1.f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(3);
    // Five frames are 0.625 s: one loop of 0.5 s and 0.125 s of the second, which is half way
    // through shrinking from 1 to 0.
    Frames(5);
    EXPECT_EQ(atStart, 2);
    EXPECT_FLOAT_EQ(star.transform().localScale().x, 0.5f) << "the second loop starts again from scale 1";
    Frames(7);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
    EXPECT_EQ(star.transform().localScale(), Vector3(1));

    float x = 0;
    Tweens::NewSequence()
        .Append(Tweens::Value(0.f, 4.f, 0.5f, [&](float v) { x = v; }).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(4);
    EXPECT_EQ(x, 4.f);
    Frames(2);
    EXPECT_FLOAT_EQ(x, 2.f);
    Frames(2);
    EXPECT_EQ(x, 0.f);
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftKillStopsItsChildren) {
    float a = 0, b = 0;
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    Tween first = Step(a, 0.5f, "a");
    s.Append(first).AppendCallback([&] { ++callbacks; }).Append(Step(b, 0.5f, "b"));
    first.Kill(); // a tween inside a sequence answers to the sequence only
    Frames(1);
    s.Complete();
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(callbacks, 1);

    float c = 0;
    int kills = 0;
    Tween inner = Tweens::Value(0.f, 1.f, 1, [&](float v) { c = v; }).OnKill([&] { ++kills; });
    Sequence t = Tweens::NewSequence().Append(inner);
    Frames(2);
    t.Kill();
    const float stopped = c;
    Frames(8);
    EXPECT_EQ(c, stopped);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedIsSkippedAndTheRestPlays) {
    GameObject& gone = GameObject::Create("gone");
    GameObject& panel = GameObject::Create("panel");
    float later = 0;
    bool done = false;
    Tweens::NewSequence()
        .SetTarget(panel) // else it would take the first child's target and go with it
        .Append(Tweens::LocalMove(gone.transform(), Vector3(5), 0.5f))
        .Append(Tweens::Value(0.f, 1.f, 0.25f, [&](float v) { later = v; }))
        .OnComplete([&] { done = true; });
    Frames(1);
    Destroy(gone);
    // Seven frames in all are 0.875 s, past the 0.5 + 0.25 s the sequence would take with both
    // children.
    Frames(6);
    EXPECT_EQ(later, 1.f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, AnEndlessPunchAndPauseLoopKeepsItsTargetInShape) {
    GameObject& button = GameObject::Create("button");
    Sequence bounce = Tweens::NewSequence()
                          .Append(Tweens::PunchScale(button.transform(), Vector3(0.1f), 0.5f, 10, 0.6f))
                          .AppendInterval(0.5f)
                          .SetLoops(-1)
                          .SetAutoKill(false);
    // A hundred frames are 1.67 s, so the 1 s loop repeats and the second punch plays out in full.
    // A punch of 0.1 on each axis has length 0.173, which leaves little room under 0.2 for an
    // offset carried over from the first loop.
    for (int i = 0; i < 100; ++i) {
        world.Frame(1.0 / 60);
        EXPECT_LT(glm::length(button.transform().localScale() - Vector3(1)), 0.2f);
    }
    bounce.Kill(true);
    EXPECT_EQ(button.transform().localScale(), Vector3(1));
    EXPECT_FALSE(bounce.IsActive());
}

} // namespace
