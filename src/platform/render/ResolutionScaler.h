#pragma once

#include <array>
#include <cstddef>

namespace Engine {

// Chooses the fraction of the screen's width and height the 3D picture is drawn at, from how long the
// frames take to make: a machine that cannot hold the frame rate draws fewer pixels rather than fewer
// frames. It looks at the median of the last frames, so a lone slow frame (a level loading) changes
// nothing; it steps down only when frames have been slow for a while, and up only when the next size
// up would still fit the frame, or, now and then, to try. A try that fails makes the next one wait
// twice as long, so the picture does not flicker between two sizes, and a machine that holds the frame
// rate never sees it lowered. A step down that does not make the frames faster (their cost is not in
// the pixels) is taken back, and no step below that size is taken for a while.
// Above the full size sits the full size with smooth edges (several samples a pixel): a run starts
// without them, since a software renderer pays several times the frame for them, and takes them as
// soon as the frames show the room, or when a rarer try holds.
class ResolutionScaler {
public:
    // The sizes it steps through, largest first; the smallest is about half of the screen. The first,
    // the full size with smooth edges, is the step above the second.
    static constexpr std::array<float, 6> kScales = {1.f, 1.f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr std::size_t kSmoothStep = 0, kStartStep = 1;
    // Smooth edges are taken to cost this many times the frame at full size when judging the room.
    static constexpr double kSmoothEdgesCost = 3;
    // Frames looked at together, and the start of a run, when loading makes every frame slow.
    static constexpr std::size_t kWindowFrames = 30;
    static constexpr double kWarmUpSeconds = 2;
    // A median above the frame budget by this much is slow; this long of it steps down.
    static constexpr double kSlowMargin = 1.1;
    static constexpr double kSlowSeconds = 0.5;
    // Up when the next size, costing as many more pixels, would take at most this much of the budget
    // for this long.
    static constexpr double kRoomMargin = 0.85;
    static constexpr double kRoomSeconds = 2;
    // Without that room, a try up after this long of frames that are not slow; each failed try doubles
    // the wait, up to the longest.
    static constexpr double kTrySeconds = 8;
    static constexpr double kLongestTrySeconds = 256;
    // Tries of smooth edges wait longer: where they fail, they fail by far, for a second or two.
    static constexpr double kSmoothEdgesTrySeconds = 32;
    // A step down this soon after a step up ends a failed try.
    static constexpr double kFailedTrySeconds = 4;
    // A step down must bring the median under this share of what it was, or it is taken back; the size
    // above is then the lowest for this long, twice as long each time.
    static constexpr double kGainNeeded = 0.95;
    static constexpr double kFloorSeconds = 30;
    // After a change the new size settles for this long before frames count; a frame longer than the
    // longest (the window hidden, a stall) is not a measure of the picture's cost.
    static constexpr double kSettleSeconds = 0.5;
    static constexpr double kLongestFrameSeconds = 0.25;

    // One frame that took `frameSeconds` to make, against a budget of `budgetSeconds`, shown
    // `intervalSeconds` after the one before (longer than it took when the frame rate is held by
    // waiting): the waits above count in those intervals.
    void Feed(double frameSeconds, double budgetSeconds, double intervalSeconds = 0);
    float scale() const { return kScales[m_step]; }
    bool smoothEdges() const { return m_step == kSmoothStep; }
    int changes() const { return m_changes; }
    float lowestScale() const { return kScales[m_lowestStep]; }

private:
    double Median() const;
    void StepTo(std::size_t step);
    void StepDown(double median);
    // Of the step up from here: how many times the frame it is taken to cost, and the wait before a try.
    double GrowthUp() const;
    double& TryWaitUp();
    // After a step down, once the new size has been measured: whether it paid.
    bool TakeBackAStepThatDidNotPay(double median);

    std::array<float, kWindowFrames> m_frames{};
    std::size_t m_recorded = 0; // frames in the window, up to its size
    std::size_t m_next = 0;     // where the next frame goes
    std::size_t m_step = kStartStep;
    std::size_t m_lowestStep = kStartStep;
    double m_elapsed = 0;
    double m_settleLeft = 0;
    double m_slowFor = 0, m_roomFor = 0, m_steadyFor = 0;
    double m_tryWait = kTrySeconds;
    double m_smoothTryWait = kSmoothEdgesTrySeconds;
    double m_sinceUp = -1;                    // since the last step up, while it may still prove a failure
    double m_medianBeforeDown = 0;            // set while the last step down has still to show its gain
    std::size_t m_floor = kScales.size() - 1; // the lowest step allowed now
    double m_floorLeft = 0;
    double m_floorWait = kFloorSeconds;
    int m_changes = 0;
};

} // namespace Engine
