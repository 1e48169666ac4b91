/*
 * Turns finger movement into heading and heading into velocity. Each frame ReadFinger updates
 * m_moveFactorX, OnUpdate yaws the car by it, and Straighten takes over once the finger is up and
 * the factor is 0. Each fixed step then sends the body along the current forward direction.
 */
#include "gameplay/vehicle/CarControllerV2.h"

#include "gameplay/input/InputManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

using Engine::Quaternion;
using Engine::Vector3;
using InputControllers::InputManager;

namespace {
// `from` turned towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The limit of 1 keeps acos valid after rounding.
    const float cosine = std::min(1.f, std::abs(glm::dot(from, to)));
    const float angle = 2.f * std::acos(cosine) * Engine::Mathf::Rad2Deg;
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    // The fraction of the arc that covers maxDegrees: 0.5 out of 10 degrees gives 0.05.
    return glm::slerp(from, to, maxDegrees / angle);
}
} // namespace

void CarControllerV2::OnUpdate() {
    ReadFinger();
    // A move of 20 in 1/60 s at speed 0.5 turns the car 0.17 degrees, and a move of 240 would give
    // 2 but is cut to 1.
    const float swerve = std::clamp(Engine::Time::deltaTime() * m_swerveSpeed * m_moveFactorX,
                                    -m_maxSwerveAmount, m_maxSwerveAmount);
    transform().Rotate(Vector3(0, swerve, 0));
    if (!InputManager::isTouching() && m_moveFactorX == 0) Straighten();
}

void CarControllerV2::ReadFinger() {
    const float x = InputManager::touchPosition().x;
    if (InputManager::touchDown()) {
        // Only the start point is stored, otherwise the jump from where the last touch ended would
        // count as a swerve.
        m_lastFrameFingerPositionX = x;
    } else if (InputManager::isTouching()) {
        m_moveFactorX = x - m_lastFrameFingerPositionX;
        m_lastFrameFingerPositionX = x;
    } else if (InputManager::touchUp()) {
        m_moveFactorX = 0;
    }
}

void CarControllerV2::Straighten() {
    const Quaternion straight = Engine::EulerToQuaternion(Vector3(0, 0, 1));
    // At 60 frames per second this is about 0.67 degrees a frame.
    const float step = Engine::Time::deltaTime() * kStraightenDegreesPerSecond;
    if (Engine::RigidBody* body = m_rb.get())
        body->setRotation(RotateTowards(body->rotation(), straight, step));
    else
        transform().setRotation(RotateTowards(transform().rotation(), straight, step));
}

void CarControllerV2::OnFixedUpdate() {
    // The whole velocity is replaced, its vertical part included, so speed gained from falling or
    // impacts does not carry over.
    if (Engine::RigidBody* body = m_rb.get())
        body->setVelocity(transform().forward() * m_currentAcceleration);
}

} // namespace Kestro
