/*
 * Drives the car from launch to rest. StartCarAndSetSpeed opens the run; each frame LoseSpeed
 * lowers m_maxAcceration and rebuilds the body's velocity from it, while each physics step turns
 * the finger's slide into steering and feeds the wheels torque. StopCar and WaitForLaunchAt clear
 * m_isDriving, which both updates test first, so the torques and brakes they set are not
 * overwritten.
 */
#include "gameplay/vehicle/CarController.h"

#include "gameplay/input/InputManager.h"
#include "gameplay/visuals/LookAt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestro {

using Engine::Vector3;

namespace {
const Engine::Color kBadgeColor{1.f, 0.84f, 0.2f, 1.f};
const Engine::Color kBadgeShadow{0.08f, 0.12f, 0.3f, 0.9f};
} // namespace

// Moves a value towards its target like a critically damped spring. The caller keeps `velocity`
// between calls, as it carries the motion over; `decay` approximates exp(-x), which keeps the
// result stable for long steps. A step of zero or less returns the value unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

// Scales the wheel speed and the velocity the body already has by the same factor, so the launch
// velocity has to be set before this call. A speed upgrade granted later has no effect on the run
// under way.
void CarController::StartCarAndSetSpeed(float newMaxAcceleration) {
    m_isDriving = true;
    m_maxAcceration = newMaxAcceleration * m_launchSpeedFactor;
    if (m_rb) m_rb->setVelocity(m_rb->velocity() * m_launchSpeedFactor);
}

// A second shield does not stack and a second speed upgrade changes nothing, but each power
// upgrade multiplies the speed loss again.
void CarController::GrantUpgrade(Level::E_UPGRADER upgrade) {
    switch (upgrade) {
    case Level::E_UPGRADER::SHIELD:
        m_shieldHits = 1;
        break;
    case Level::E_UPGRADER::SPEED:
        m_launchSpeedFactor = kSpeedUpgradeLaunchFactor;
        break;
    case Level::E_UPGRADER::POWER:
        m_torquePowerDrecreaseBySec *= kPowerUpgradeSpeedLossFactor;
        break;
    }
    ShowBadge(std::string(Level::UpgradeName(upgrade)));
}

// True means the hit was swallowed and the caller must drop its effect. Spending the last shield
// hit also hides the badge.
bool CarController::AbsorbHit() {
    if (m_shieldHits <= 0) return false;
    if (--m_shieldHits == 0 && m_badge) m_badge->SetActive(false);
    return true;
}

// The badge is built on first use as a child of the car and reused after that, so a later upgrade
// replaces the text of the earlier one.
void CarController::ShowBadge(const std::string& text) {
    if (!m_badge) {
        Engine::GameObject& badge = Engine::GameObject::Create("UpgradeBadge", &transform());
        badge.transform().setLocalPosition({0, kBadgeHeight, 0});
        badge.AddComponent<LookAt>();
        // Turned to the camera, the badge's own x axis runs right to left: the text reads from behind.
        Engine::GameObject& face = Engine::GameObject::Create("Text", &badge.transform());
        face.transform().setLocalEulerAngles({0, 180, 0});
        face.AddComponent<Engine::WorldText>().SetLetterHeight(0.35f);
        m_badge = &badge;
    }
    m_badge->SetActive(true);
    if (auto* label = m_badge->GetComponentInChildren<Engine::WorldText>()) {
        label->SetText(text);
        label->SetColor(kBadgeColor);
        label->SetShadow(kBadgeShadow);
    }
}

// The first wheel speaks for all of them. A radius of 0 makes LoseSpeed set the velocity to zero,
// so the car cannot run without a collider there.
float CarController::GetWheelRadius() const {
    if (m_wheels.empty() || !m_wheels.front().collider) return 0;
    return m_wheels.front().collider->radius();
}

void CarController::StopCar() {
    m_isDriving = false;
    m_isStopped = true;
    if (m_rb) m_rb->setVelocity(Vector3(0));
    m_maxAcceration = 0;
    for (Wheel& wheel : m_wheels) {
        if (!wheel.collider) continue;
        // The drive of the last step would otherwise push on against the brake.
        wheel.collider->setMotorTorque(0);
        // The brake stays locked at this torque until WaitForLaunchAt releases it.
        wheel.collider->setBrakeTorque(std::numeric_limits<float>::max());
    }
}

// Undoes StopCar for another launch: brakes, steering and trails are cleared and any slowing is
// lifted by setting velocityFactor back to 1. Shield hits and upgrade factors are kept.
void CarController::WaitForLaunchAt(const Vector3& position, const Engine::Quaternion& rotation) {
    m_isDriving = false;
    m_isStopped = false;
    m_maxAcceration = 0;
    velocityFactor = 1;
    for (Wheel& wheel : m_wheels) {
        if (!wheel.collider) continue;
        wheel.collider->setMotorTorque(0);
        wheel.collider->setBrakeTorque(0);
        wheel.collider->setSteerAngle(0);
        if (wheel.trail) wheel.trail->SetActive(false);
    }
    m_trailsPlaying = false;
    if (m_rb) {
        // Kinematic, the body stays where it is put instead of falling or rolling;
        // StartCarAndSetSpeed does not lift this.
        m_rb->setIsKinematic(true);
        m_rb->setVelocity(Vector3(0));
        m_rb->setAngularVelocity(Vector3(0));
    }
    transform().SetPositionAndRotation(position, rotation);
}

void CarController::OnStart() {
    // A centre of mass below the body's origin makes the car harder to tip over in turns.
    if (m_rb) m_rb->setCenterOfMass({0, -0.5f, 0});
}

void CarController::OnUpdate() {
    if (!m_isDriving) return;
    UpdateWheelVisuals();
    UpdateDriftTrails();
    // A car that has come to rest skips this but still counts as driving, so its wheels and trails
    // go on being updated.
    if (!m_isStopped) LoseSpeed();
    // Has to follow LoseSpeed, which sets the full speed anew each frame: a factor of 3 then gives
    // a steady third of it instead of dividing again and again.
    if (m_rb && velocityFactor != 0) m_rb->setVelocity(m_rb->velocity() / velocityFactor);
}

void CarController::UpdateWheelVisuals() {
    for (Wheel& wheel : m_wheels) {
        if (!wheel.collider || !wheel.model) continue;
        Vector3 position;
        Engine::Quaternion rotation;
        wheel.collider->GetWorldPose(position, rotation);
        wheel.model->transform().SetPositionAndRotation(position, rotation);
    }
}

void CarController::UpdateDriftTrails() {
    if (!m_rb) return;
    const Vector3 velocity = m_rb->velocity();
    // A car without velocity has no direction to compare, so it counts as fully sideways and its
    // trails are on.
    float angle = 90;
    if (glm::length(velocity) > 1e-6f) {
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
        const float cosine = std::clamp(glm::dot(transform().forward(), glm::normalize(velocity)), -1.f, 1.f);
        angle = std::acos(cosine) * Engine::Mathf::Rad2Deg;
    }
    auto setTrails = [&](bool play) {
        for (Wheel& wheel : m_wheels) {
            if (wheel.position != Position::Back || !wheel.trail) continue;
            wheel.trail->SetActive(play);
        }
        m_trailsPlaying = play;
    };
    // Between 8 and 10 degrees the trails keep their state, so they do not flicker.
    if (angle > 10) setTrails(true);
    if (angle < 8) setTrails(false);
}

// m_maxAcceration serves as the wheel speed in degrees per second and falls at a constant rate.
// The body's own velocity gives just the direction; its length is replaced.
void CarController::LoseSpeed() {
    if (!m_rb) return;
    if (m_maxAcceration > 0) {
        m_maxAcceration -= m_torquePowerDrecreaseBySec * Engine::Time::deltaTime();
    } else {
        m_maxAcceration = 0;
        // With the wheel speed used up the velocity is zeroed each frame, yet the car counts as
        // stopped only once physics no longer pushes it above kRestSpeed.
        if (glm::length(m_rb->velocity()) <= kRestSpeed) {
            m_isStopped = true;
            m_rb->setVelocity(Vector3(0));
        }
    }
    const Vector3 velocity = m_rb->velocity();
    const Vector3 direction = glm::length(velocity) > 1e-6f ? glm::normalize(velocity) : Vector3(0);
    // Degrees per second to metres per second: 3000 on a wheel of radius 0.4 gives about 20.9.
    m_rb->setVelocity(direction * (m_maxAcceration * GetWheelRadius() * kDegreesToRadians));
}

void CarController::OnFixedUpdate() {
    if (!m_isDriving) return;
    // The finger's travel over this step, as a slide per sixtieth of a second: the same slide steers
    // by the same angle at any frame rate.
    const float step = Engine::Time::fixedDeltaTime();
    // With a physics step of 0.02 s, a slide of 12 counts as 10.
    const float slide = InputControllers::InputManager::stepSlide().x * (kSteerReferenceStep / step);
    const float target = slide * m_turnSensitivity * m_maxSteerAngle;
    for (Wheel& wheel : m_wheels) {
        if (!wheel.collider) continue;
        wheel.collider->setMotorTorque(m_maxAcceration * 5);
        if (wheel.position != Position::Front) continue;
        // A smooth time of 0 is raised to 0.0001 s inside SmoothDamp, so at ordinary step lengths
        // the wheel all but reaches its target angle in one step.
        wheel.collider->setSteerAngle(SmoothDamp(wheel.collider->steerAngle(), target, m_rotationDampSpeed, 0,
                                                 Engine::Time::deltaTime()));
    }
}

} // namespace Kestro
