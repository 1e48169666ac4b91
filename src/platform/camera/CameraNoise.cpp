/*
 * Walks a private noise clock forward and adds the noise found there to a camera state, leaving
 * the state passed in unchanged.
 */
#include "platform/camera/CameraNoise.h"

#include <cmath>

namespace Engine {

void CameraNoise::Advance(float deltaTime) {
    // A NaN or infinity added to m_time would stay in it, so such a step is dropped.
    if (std::isfinite(deltaTime) && std::isfinite(frequencyGain))
        m_time += static_cast<double>(deltaTime) * frequencyGain;
}

CameraState CameraNoise::Apply(const CameraState& state) const {
    if (amplitudeGain == 0 || !std::isfinite(amplitudeGain) || profile.empty()) return state;
    Vector3 slide{0, 0, 0}, turn{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        // Gives the six channels separate seeds: seed 1 uses 101 to 103 for position and 151 to
        // 153 for rotation.
        const auto channelSeed = seed * 101u + static_cast<std::uint32_t>(axis);
        slide[axis] = profile.position[axis].Evaluate(m_time, channelSeed) * amplitudeGain;
        turn[axis] = profile.rotation[axis].Evaluate(m_time, channelSeed + 50u) * amplitudeGain;
    }
    CameraState shaken = state;
    shaken.position += state.rotation * slide;
    // Multiplying on the right turns the camera about its own axes, not the world's.
    shaken.rotation = glm::normalize(state.rotation * EulerToQuaternion(turn));
    return shaken;
}

} // namespace Engine
