#pragma once

#include "platform/camera/CameraState.h"
#include "platform/camera/NoiseProfile.h"
#include "platform/core/Component.h"

#include <cstdint>

namespace Engine {

// Shake added to the pose of the virtual camera on the same object; its transform is left alone.
class CameraNoise : public Component {
public:
    NoiseProfile profile; // silent until given one
    float amplitudeGain = 1;
    float frequencyGain = 1;
    std::uint32_t seed = 0; // cameras with different seeds shake differently

    // Moves along the noise; the frequency gain speeds the walk, so changing it never jumps.
    void Advance(float deltaTime);
    // The state with this frame's shake added: position in camera space, rotation as Euler degrees.
    CameraState Apply(const CameraState& state) const;
    double noiseTime() const { return m_time; }

private:
    double m_time = 0;
};

} // namespace Engine
