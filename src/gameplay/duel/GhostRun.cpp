/*
 * Answers what a replay asks of a recorded run at a given moment, relying on both lists being in
 * time order for its binary searches.
 */
#include "gameplay/duel/GhostRun.h"

#include <algorithm>

namespace Kestro {

GhostRun::Pose GhostRun::PoseAt(float seconds) const {
    if (poses.empty()) return {};
    if (seconds <= poses.front().seconds) return poses.front();
    if (seconds >= poses.back().seconds) return poses.back();
    const auto after = std::upper_bound(poses.begin(), poses.end(), seconds,
                                        [](float s, const Pose& pose) { return s < pose.seconds; });
    // With the time strictly between the first and last pose, upper_bound returns neither begin
    // nor end, so both neighbours exist.
    const Pose& b = *after;
    const Pose& a = *(after - 1);
    const float span = b.seconds - a.seconds;
    const float t = span > 0 ? (seconds - a.seconds) / span : 1.f;
    return {seconds, glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            glm::mix(a.steerDegrees, b.steerDegrees, t), glm::mix(a.wheelSpinDegrees, b.wheelSpinDegrees, t)};
}

int GhostRun::CoinsBy(float seconds) const {
    // Coins picked up exactly at `seconds` count: times 1, 2, 2 asked at 2 give 3.
    return static_cast<int>(std::upper_bound(coinSeconds.begin(), coinSeconds.end(), seconds) -
                            coinSeconds.begin());
}

} // namespace Kestro
