/*
 * Runs a world's build function and its first frames on another thread while the test thread
 * watches a counter. Stop ends those frames, rethrows a failure of the build and leaves the world
 * to the caller, who must not touch it before then. A quit requested inside the world ends the
 * frames as well.
 */
#include "platform/app/StartingFrames.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace Engine;

namespace {

struct FrameCounter : Component {
    // Atomic because the test thread reads it while the frames run, and shared by all counters, so
    // each test that counts sets it to 0 first.
    static inline std::atomic<int> frames{0};
    void OnUpdate() override {
        ++frames;
        // A quitAfter of 0 means the counter never asks to quit.
        if (quitAfter > 0 && frames >= quitAfter) world().RequestQuit();
    }
    int quitAfter = 0;
};

void BuildCounter(World& world, int quitAfter) {
    world.SetBuildScenes({{"only", [quitAfter](World& w) {
                               w.CreateGameObject("counter").AddComponent<FrameCounter>().quitAfter =
                                   quitAfter;
                           }}});
    world.LoadScene(0);
}

} // namespace

TEST(StartingFramesTest, TheFirstFramesRunBesideTheCallerInRealTimeUntilStopped) {
    World world;
    FrameCounter::frames = 0;
    std::thread::id builtOn;
    // builtOn is a plain variable written by the other thread, so it is read only after Stop.
    StartingFrames frames(world, [&] {
        builtOn = std::this_thread::get_id();
        BuildCounter(world, 0);
    });
    while (FrameCounter::frames < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frames.Stop();
    const int counted = FrameCounter::frames;
    EXPECT_NE(builtOn, std::this_thread::get_id());
    EXPECT_GT(world.clock().unscaledTime(), 0.0) << "time goes on with the clock";
    EXPECT_GE(world.clock().realtimeSinceStartup(), world.clock().unscaledTime() - 1e-6);
    // Long enough for a frame or two at 60 per second, so a thread still running would show in the
    // count.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(FrameCounter::frames, counted) << "no frame after the stop";
    world.Frame(1.0 / 60); // the caller carries on with the world
    EXPECT_EQ(FrameCounter::frames, counted + 1);
}

TEST(StartingFramesTest, AFailedBuildReachesTheCallerAndAQuitEndsTheFrames) {
    {
        World world;
        StartingFrames frames(world, [] { throw std::runtime_error("bad config"); });
        EXPECT_THROW(frames.Stop(), std::runtime_error);
    }
    World world;
    FrameCounter::frames = 0;
    StartingFrames frames(world, [&] { BuildCounter(world, 2); });
    while (FrameCounter::frames < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(FrameCounter::frames, 2) << "the frames end with the quit";
    EXPECT_NO_THROW(frames.Stop());
    EXPECT_TRUE(world.quitRequested());
}
