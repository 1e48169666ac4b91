/*
 * Feeds invented frame costs to a ResolutionScaler and checks which scale and edge mode it settles
 * on. Play runs on a simulated clock: it asks a cost function for the next frame, books that time
 * under the scaler's present state, feeds the cost back and moves the clock on by it. Because the
 * cost can depend on the scale or the edges, a decision of the scaler changes the frames it is fed
 * next.
 */
#include "platform/render/ResolutionScaler.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr double kBudget = 1.0 / 60;

// What a run of the scaler saw: where it ended, how often it changed, and how long it spent at each
// size after the first `settleSeconds`.
struct ScaledRun {
    float finalScale = 1;
    bool finalSmooth = false;
    int changes = 0;
    double smoothSeconds = 0;
    double seconds() const {
        double total = 0;
        for (const auto& [s, frame] : timeAt)
            total += frame;
        return total;
    }
    double secondsAt(float scale) const {
        double total = 0;
        // The scales are compared exactly, so a test has to name the very float the scaler
        // returns; a value off by rounding would count as zero seconds.
        for (const auto& [s, seconds] : timeAt)
            if (s == scale) total += seconds;
        return total;
    }
    std::vector<std::pair<float, double>> timeAt;
};

// Feeds frames whose cost is `cost(scaler, time)` seconds for `seconds` of play.
ScaledRun Play(ResolutionScaler& scaler, double seconds,
               const std::function<double(const ResolutionScaler&, double)>& cost, double settleSeconds = 0) {
    ScaledRun run;
    // The clock moves only by the cost, so a cost function must return more than zero or the loop
    // never ends.
    for (double t = 0; t < seconds;) {
        // Taken before Feed, which may change the state, so the time is booked under the scale and
        // edges the frame was drawn with.
        const double frame = cost(scaler, t);
        if (t >= settleSeconds) {
            run.timeAt.emplace_back(scaler.scale(), frame);
            if (scaler.smoothEdges()) run.smoothSeconds += frame;
        }
        scaler.Feed(frame, kBudget);
        t += frame;
    }
    run.finalScale = scaler.scale();
    run.finalSmooth = scaler.smoothEdges();
    run.changes = scaler.changes();
    return run;
}

// Feeds frames whose cost is `cost(scale, time)` seconds, whatever the edges.
ScaledRun Play(ResolutionScaler& scaler, double seconds, const std::function<double(float, double)>& cost,
               double settleSeconds = 0) {
    // The lambda takes a ResolutionScaler, which selects the overload above; a lambda taking a
    // float would call this function again without end.
    return Play(
        scaler, seconds, [&](const ResolutionScaler& s, double t) { return cost(s.scale(), t); },
        settleSeconds);
}

// A software renderer's frame: a fixed part and a part that grows with the pixels drawn.
std::function<double(float, double)> PixelBound(double fixed, double fullScreen) {
    // Captured by value because the function outlives this call. Pixels grow with the square of
    // the scale: PixelBound(0.002, 0.03) costs 32 ms at full size and 0.002 + 0.03 * 0.49 = 16.7
    // ms at 0.7.
    return [=](float scale, double) { return fixed + fullScreen * scale * scale; };
}

TEST(ResolutionScalerTest, AMachineThatHoldsTheFrameRateNeverSeesThePictureLowered) {
    struct Case {
        const char* machine;
        std::function<double(float, double)> cost;
    };
    const Case cases[] = {
        {"fast, with a long frame every three seconds",
         [](float, double t) { return static_cast<int>(t * 60) % 180 == 0 ? 0.2 : 0.008; }},
        {"held to the display's rate", [](float, double) { return kBudget; }},
        {"slow while the game starts, then fast", [](float, double t) { return t < 1.5 ? 0.1 : 0.006; }},
        {"just over the budget now and then",
         [](float, double t) { return static_cast<int>(t * 60) % 3 == 0 ? kBudget * 1.3 : kBudget * 0.9; }},
    };
    for (const Case& c : cases) {
        ResolutionScaler scaler;
        const ScaledRun run = Play(scaler, 120, c.cost);
        // Holds only if the time at the four smaller scales adds up to zero.
        EXPECT_EQ(run.secondsAt(1.f), run.secondsAt(1.f) + run.secondsAt(0.85f) + run.secondsAt(0.7f) +
                                          run.secondsAt(0.6f) + run.secondsAt(0.5f))
            << c.machine;
        EXPECT_EQ(scaler.lowestScale(), 1.f) << c.machine;
        EXPECT_TRUE(run.finalSmooth) << c.machine << ": smooth edges cost it nothing";
        EXPECT_LE(run.changes, 1) << c.machine << ": one step up to smooth edges at most";
    }
}

// A software renderer pays several times the frame for smooth edges; a graphics card hardly anything.
std::function<double(const ResolutionScaler&, double)> WithSmoothEdges(double plainFrame, double smoothCost) {
    // At 3.6 times the cost a 3 ms frame becomes 10.8 ms and still fits the 16.7 ms budget, while
    // a 10 ms frame becomes 36 ms and does not.
    return [=](const ResolutionScaler& s, double) { return plainFrame * (s.smoothEdges() ? smoothCost : 1); };
}

TEST(ResolutionScalerTest, SmoothEdgesComeWhenTheFramesHaveRoomAndStayOnlyWhereTheyFit) {
    struct Case {
        const char* machine;
        std::function<double(const ResolutionScaler&, double)> cost;
        bool keepsSmoothEdges;
    };
    const Case cases[] = {
        {"a graphics card with room", WithSmoothEdges(0.004, 1.2), true},
        {"a graphics card near the budget", WithSmoothEdges(0.012, 1.2), true},
        {"a software renderer with room", WithSmoothEdges(0.003, 3.6), true},
        {"a software renderer near the budget", WithSmoothEdges(0.010, 3.6), false},
    };
    for (const Case& c : cases) {
        ResolutionScaler scaler;
        EXPECT_FALSE(scaler.smoothEdges()) << "a run starts without them";
        const ScaledRun run = Play(scaler, 600, c.cost, 10);
        EXPECT_EQ(run.finalSmooth, c.keepsSmoothEdges) << c.machine;
        EXPECT_EQ(run.finalScale, 1.f) << c.machine;
        // Weighed by time, not by frames: of the 590 seconds kept, 0.03 allows under 18 with
        // smooth edges.
        const double smoothShare = run.smoothSeconds / run.seconds(); // after the first ten seconds
        if (c.keepsSmoothEdges)
            EXPECT_GT(smoothShare, 0.9) << c.machine;
        else
            EXPECT_LT(smoothShare, 0.03) << c.machine << ": the failed tries are rare and short";
        EXPECT_EQ(scaler.lowestScale(), 1.f) << c.machine << ": dropping smooth edges is enough";
    }
}

TEST(ResolutionScalerTest, AFastMachineWaitingForTheFrameRateGetsSmoothEdgesWithinSeconds) {
    // Each frame costs 4 ms and is shown a full budget after the one before.
    ResolutionScaler scaler;
    double seconds = 0;
    while (!scaler.smoothEdges() && seconds < 60) {
        // The third argument is the time from one frame to the next. Six seconds are 360 such
        // frames, whose cost adds up to only 1.44 seconds.
        scaler.Feed(0.004, kBudget, kBudget);
        seconds += kBudget;
    }
    EXPECT_TRUE(scaler.smoothEdges());
    EXPECT_LT(seconds, 6) << "the waits count in the time the player sees, not in the frames' cost";
}

TEST(ResolutionScalerTest, ASlowMachineStepsDownToTheSizeThatFitsAndStaysThere) {
    struct Case {
        const char* machine;
        double fixed, fullScreen;
        float settlesAt;
    };
    // Worked against 16.7 ms: the first case costs 22 ms at full size and 16.45 ms at 0.85; the
    // last still costs 24 ms at 0.5, so it rests on the lower limit rather than on a size that
    // fits.
    for (const Case& c : {Case{"a third over", 0.002, 0.02, 0.85f}, Case{"twice over", 0.002, 0.03, 0.7f},
                          Case{"far too slow", 0.004, 0.08, 0.5f}}) {
        ResolutionScaler scaler;
        const ScaledRun run = Play(scaler, 600, PixelBound(c.fixed, c.fullScreen), 30);
        EXPECT_EQ(run.finalScale, c.settlesAt) << c.machine;
        EXPECT_GE(scaler.lowestScale(), 0.5f) << c.machine << ": never below half";
        // The tries up wait longer each time they fail: no flicker between two sizes.
        EXPECT_GT(run.secondsAt(c.settlesAt), 0.95 * 570) << c.machine;
        EXPECT_LT(run.changes, 20) << c.machine;
    }
}

TEST(ResolutionScalerTest, AMachineSlowForOtherReasonsThanPixelsKeepsItsPicture) {
    ResolutionScaler scaler;
    const ScaledRun run = Play(
        scaler, 600, [](float, double) { return 0.025; }, 30);
    EXPECT_EQ(run.finalScale, 1.f);
    EXPECT_GT(run.secondsAt(1.f), 0.97 * 570) << "a smaller picture that gains nothing is taken back";
    EXPECT_LT(run.changes, 16);
}

TEST(ResolutionScalerTest, ThePictureComesBackToFullSizeWhenTheLoadGoesAway) {
    ResolutionScaler scaler;
    const auto busyThenFree = [](float scale, double t) {
        return (t < 20 ? 0.03 : 0.006) * scale * scale + 0.002;
    };
    Play(scaler, 20, busyThenFree);
    EXPECT_LT(scaler.scale(), 1.f);
    // The copy carries the scaler's state into the second run. Play starts its clock at zero
    // again, so the cost function adds 20 to land in the free phase, where a full-size frame costs
    // 8 ms.
    ResolutionScaler later = scaler;
    const ScaledRun run = Play(later, 15, [&](float scale, double t) { return busyThenFree(scale, t + 20); });
    EXPECT_EQ(run.finalScale, 1.f);
}

} // namespace
