/*
 * Checks the coroutines that a component runs: when their steps execute, how their waits measure
 * time and what brings them to an end. The fixture keeps one world with one host component and
 * advances it in frames of 0.1 s. The routines write to a log or count ticks, which shows how far
 * they got after a given number of frames.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(0.1);
    }
    // Members are initialized in this order, and the order matters: the world must exist before
    // GameObject::Create runs for object, and host is added to object.
    World world;
    GameObject& object = GameObject::Create("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    // The log is passed as a parameter, so the reference is kept in the coroutine's own frame. A
    // capture would be read through the lambda object, which would then have to outlive the
    // suspended routine.
    auto routine = [](std::vector<std::string>& log) -> Routine {
        log.push_back("first");
        co_await NextFrame();
        log.push_back("second");
    };
    host.StartRoutine(routine(log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineTest, ScaledAndUnscaledWaitsUnderHalfTimeScale) {
    world.clock().setTimeScale(0.5f);
    auto wait = [](std::vector<std::string>& log, bool scaled) -> Routine {
        if (scaled)
            co_await WaitForSeconds(1);
        else
            co_await WaitForSecondsRealtime(1);
        log.push_back(scaled ? "scaled" : "unscaled");
    };
    host.StartRoutine(wait(log, true));
    host.StartRoutine(wait(log, false));
    Frames(11); // 1.1 s of real time, 0.55 s of game time
    EXPECT_EQ(log, std::vector<std::string>{"unscaled"});
    Frames(10); // 2.1 s real, 1.05 s game
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RoutineTest, ConditionWaitAndNestedRoutinesResumeInOrder) {
    bool ready = false;
    auto inner = [](std::vector<std::string>& log) -> Routine {
        log.push_back("inner start");
        co_await NextFrame();
        log.push_back("inner end");
    };
    auto outer = [&](std::vector<std::string>& log) -> Routine {
        co_await WaitUntil([&] { return ready; });
        log.push_back("ready");
        co_await inner(log);
        log.push_back("outer end");
    };
    host.StartRoutine(outer(log));
    Frames(3);
    EXPECT_TRUE(log.empty());
    ready = true;
    // One frame is enough to pass the wait and to run the inner routine up to its own first wait.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ready", "inner start"}));
    // The outer routine goes on in the same frame in which the inner one ends; no frame is lost
    // between them.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ready", "inner start", "inner end", "outer end"}));
}

// Counts once inside StartRoutine and once in each later frame, so two frames give 3. The counter
// is held by reference and must outlive the routine.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StoppedByDeactivationDestructionAndHandle) {
    int byDeactivation = 0, byDestruction = 0, byHandle = 0;
    GameObject& other = GameObject::Create("other");
    Host& otherHost = other.AddComponent<Host>();
    host.StartRoutine(Forever(byDeactivation));
    otherHost.StartRoutine(Forever(byDestruction));
    RoutineHandle handle = host.StartRoutine(Forever(byHandle));
    Frames(2);
    EXPECT_EQ(byDeactivation, 3);

    host.StopRoutine(handle);
    object.SetActive(false);
    Destroy(other);
    Frames(3);
    // Activating the object again does not revive its routine: the count stays at 3 through the
    // two frames that follow.
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(byDeactivation, 3);
    EXPECT_EQ(byDestruction, 4) << "runs in the frame of Destroy, then stops with the object";
    EXPECT_EQ(byHandle, 3);
    // Stopped routines must leave the world's list, not merely sit in it paused.
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsCleanly) {
    RoutineHandle self;
    auto routine = [&]() -> Routine {
        // This wait is needed for self to be set: the first step runs inside StartRoutine, before
        // its result has been assigned.
        co_await NextFrame();
        host.StopRoutine(self);
        // Still logged, since stopping the running routine does not cut the current step short; it
        // ends at its next wait.
        log.push_back("after stop");
        co_await NextFrame();
        log.push_back("never");
    };
    self = host.StartRoutine(routine());
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"after stop"});
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    object.SetActive(false);
    int ticks = 0;
    EXPECT_FALSE(host.StartRoutine(Forever(ticks)));
    // Not even the first step ran, so calling Forever only creates the routine and leaves running
    // it to StartRoutine.
    EXPECT_EQ(ticks, 0);
}

} // namespace
