#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class RigidBody;
}

namespace Kestro {

// A car driven at a set speed along its heading, turned by swerving the finger sideways; with no
// finger down it eases back to the straight heading.
class CarControllerV2 : public Engine::Component {
public:
    static constexpr float kStraightenDegreesPerSecond = 40;

    Engine::Ref<Engine::RigidBody> m_rb;
    float m_currentAcceleration = 0; // forward speed, metres per second
    float m_lastFrameFingerPositionX = 0;
    float m_moveFactorX = 0;
    float m_swerveSpeed = 0.5f;
    float m_maxSwerveAmount = 1; // degrees per frame

    void SetAcceleration(float newAcceleration) { m_currentAcceleration = newAcceleration; }

    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void ReadFinger();
    void Straighten();
};

} // namespace Kestro
