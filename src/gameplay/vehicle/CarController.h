#pragma once

#include "gameplay/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class RigidBody;
class WheelCollider;
} // namespace Engine

namespace Kestro {

// Drives the launched car: one wheel speed in degrees per second falls at a constant rate, the body's
// speed along its direction of travel follows it every frame, and the front wheels steer by the slide.
class CarController : public Engine::Component {
public:
    enum class Position { Front = 0, Back = 1 };
    struct Wheel {
        Engine::Ref<Engine::GameObject> model;
        Engine::Ref<Engine::WheelCollider> collider;
        Position position = Position::Front;
        Engine::Ref<Engine::GameObject> trail; // shown while the back wheels drift
    };

    static constexpr float kDegreesToRadians = 0.017453292f;
    static constexpr float kRestSpeed = 6.75f;
    // The step length at which a slide of one unit asks for `m_maxSteerAngle` of steering.
    static constexpr float kSteerReferenceStep = 1.f / 60.f;
    // What the level's upgrades change: a launch a fifth faster, a loss of speed three tenths slower.
    static constexpr float kSpeedUpgradeLaunchFactor = 1.2f;
    static constexpr float kPowerUpgradeSpeedLossFactor = 0.7f;
    static constexpr float kBadgeHeight = 1.6f;

    float velocityFactor = 1;
    Engine::Ref<Engine::GameObject> sinkActivator;

    float m_maxAcceration = 20;
    float m_turnSensitivity = 1;
    float m_maxSteerAngle = 30;
    std::vector<Wheel> m_wheels;
    Engine::Ref<Engine::RigidBody> m_rb;
    float m_torquePowerDrecreaseBySec = 1000;
    float m_rotationDampSpeed = 0.01f;
    bool m_isDriving = false;
    bool m_isStopped = false;

    float MaxAcceleration() const { return m_maxAcceration; }
    void setMaxAcceleration(float value) { m_maxAcceration = value; }

    void StartCarAndSetSpeed(float newMaxAcceleration);
    // Holds for the rest of the level; a badge over the car says which one it has.
    void GrantUpgrade(Level::E_UPGRADER upgrade);
    // True when a shield took this hit instead of the car: it is used up and the car keeps its speed.
    bool AbsorbHit();
    bool hasShield() const { return m_shieldHits > 0; }
    float GetWheelRadius() const;
    void StopCar();
    // Still and held in place at `position`, ready to be launched again (a revive's second attempt).
    void WaitForLaunchAt(const Engine::Vector3& position, const Engine::Quaternion& rotation);

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void UpdateWheelVisuals();
    void UpdateDriftTrails();
    void LoseSpeed();
    void ShowBadge(const std::string& text);

    bool m_trailsPlaying = false;
    float m_launchSpeedFactor = 1;
    int m_shieldHits = 0;
    Engine::Ref<Engine::GameObject> m_badge;
};

// A critically damped step from current to target; the velocity state is kept in `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Kestro
