#pragma once

#include "platform/core/Math.h"

#include <optional>
#include <vector>

namespace Kestro {

// One recorded run of the ghost opponent, timed from its launch: where its car was each frame, when it
// picked up each coin, and whether and when it reached the arrival zone.
struct GhostRun {
    struct Pose {
        float seconds = 0;
        Engine::Vector3 position{0};
        Engine::Quaternion rotation{1, 0, 0, 0};
        float steerDegrees = 0; // of the front wheels
        // How far the wheels have rolled since the launch, not wrapped, so that it interpolates.
        float wheelSpinDegrees = 0;
    };

    // A run holds at most this many poses: two minutes of frames, longer than any level takes.
    static constexpr std::size_t kMaxPoses = 120 * 60;

    std::vector<Pose> poses;        // in time order, the first at the launch
    std::vector<float> coinSeconds; // in time order
    std::optional<float> arrivalSeconds;
    float finalProgress = 0; // the share of the way to the goal it came, 0 to 1
    int obstaclesHit = 0;

    bool empty() const { return poses.empty(); }
    float endSeconds() const { return poses.empty() ? 0.f : poses.back().seconds; }
    // Where it was `seconds` after its launch, between the two poses around; the first before, the last
    // after.
    Pose PoseAt(float seconds) const;
    int CoinsBy(float seconds) const;
    bool ArrivedBy(float seconds) const { return arrivalSeconds && *arrivalSeconds <= seconds; }
};

} // namespace Kestro
