/*
 * Simulates a wheel as a ray with a spring and a tyre at its end. In each physics step Probe
 * measures the suspension length and the contact, ComputeImpulse turns them into a push on the
 * body, and Spin advances the visible rotation. The order matters: ComputeImpulse reads the length
 * and normal that Probe stored, and Spin takes a grounded wheel's angular speed from
 * ComputeImpulse. The impulse is returned, not applied here.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace Engine {

namespace {
constexpr Vector3 kUp{0, 1, 0};
constexpr Vector3 kRight{1, 0, 0};
constexpr Vector3 kForward{0, 0, 1};
constexpr double kLargestImpulse = 1e30;

// Keeps an impulse within the grip; past it the tyre slides with its lower sliding grip.
float Grip(double impulse, const WheelFrictionCurve& curve, float load) {
    // Load is an impulse too, so the limits are in the same unit. With the default forward curve
    // and a load of 100, an impulse of 80 passes unchanged, while 120 exceeds the 100 that holds
    // and drops to 50.
    const double holding = curve.extremumValue * curve.stiffness * load;
    if (std::abs(impulse) <= holding) return static_cast<float>(impulse);
    const double sliding = curve.asymptoteValue * curve.stiffness * load;
    return static_cast<float>(impulse < 0 ? -sliding : sliding);
}
} // namespace

std::unique_ptr<btCollisionShape> WheelCollider::CreateShape(const Vector3&) const {
    return nullptr;
}

void WheelCollider::OnEnable() {
    m_wheelPhysics = &PhysicsWorld::Of(world());
    m_wheelPhysics->Register(*this);
}

void WheelCollider::OnDisable() {
    if (m_wheelPhysics) m_wheelPhysics->Unregister(*this);
    // Makes GetGroundHit report nothing while the wheel is disabled, although m_hit keeps its last
    // contents.
    m_grounded = false;
}

void WheelCollider::OnDestroy() {
    // OnDisable leaves the pointer set, so a wheel that was ever enabled unregisters here too; one
    // that never was has nothing to leave.
    if (m_wheelPhysics) m_wheelPhysics->Unregister(*this);
}

Vector3 WheelCollider::attachPoint() const {
    return transform().TransformPoint(center());
}
Vector3 WheelCollider::upAxis() const {
    // Uses the rotation alone, so the object's scale does not stretch the suspension lengths
    // measured along this axis.
    return transform().rotation() * kUp;
}

Vector3 WheelCollider::steeredForward() const {
    return transform().rotation() * (AngleAxis(m_steerAngle, kUp) * kForward);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // An airborne wheel leaves `hit` untouched, so callers must test the result.
    if (!m_grounded) return false;
    hit = m_hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    // A negative previous length means that Probe has not run yet; the wheel is then shown fully
    // extended.
    const float length = m_previousLength < 0 ? m_suspensionDistance : m_suspensionLength;
    position = attachPoint() - upAxis() * length;
    // Applied right to left: the roll about the axle first, then the steering, then the object's
    // rotation, so the axle turns with the steering.
    rotation = transform().rotation() * AngleAxis(m_steerAngle, kUp) * AngleAxis(m_spinDegrees, kRight);
}

void WheelCollider::Probe(PhysicsWorld& physics, const RigidBody* body) {
    const float reach = m_suspensionDistance + m_radius;
    const auto hit = physics.Raycast(attachPoint(), -upAxis(), reach, LayerMask::Everything(),
                                     QueryTriggerInteraction::Ignore, body);
    // The first probe has no earlier length to keep and takes full extension; from then on the
    // value is no longer negative.
    m_previousLength = m_previousLength < 0 ? m_suspensionDistance : m_suspensionLength;
    m_grounded = hit.has_value();
    if (!hit) {
        m_suspensionLength = m_suspensionDistance;
        m_hit = {};
        return;
    }
    // With a radius of 0.5, a hit at 0.7 leaves a length of 0.2. A hit nearer than the radius
    // counts as full compression.
    m_suspensionLength = std::clamp(hit->distance - m_radius, 0.f, m_suspensionDistance);
    m_hit = {};
    m_hit.point = hit->point;
    m_hit.normal = hit->normal;
    m_hit.collider = hit->collider;
}

Vector3 WheelCollider::ComputeImpulse(const RigidBody& body, int groundedWheels, float dt,
                                      const Vector3& gravity) {
    const Vector3 up = upAxis();
    // Needs at least one grounded wheel; each carries an equal part of the mass.
    const float share = body.mass() / static_cast<float>(groundedWheels);

    // Suspension, integrated implicitly (with this step's gravity) so that a stiff spring on a light
    // body stays stable and rests exactly where the spring carries the weight.
    const float restLength = m_suspensionDistance * (1.f - std::clamp(m_spring.targetPosition, 0.f, 1.f));
    const float compression = restLength - m_suspensionLength;
    float rising = glm::dot(body.GetPointVelocity(attachPoint()), up);
    if (body.useGravity()) rising += glm::dot(gravity, up) * dt;
    const float k = std::max(m_spring.spring, 0.f), c = std::max(m_spring.damper, 0.f);
    const float softness = (dt * c + dt * dt * k) / share;
    // Solves J = dt * (k * (x - dt * v) - c * v) for J, where v is the rising speed after the
    // push, rising + J / share. A body at rest with k * x equal to its share of the weight gets
    // exactly weight * dt. The lower bound of 0 keeps the spring from pulling the body down.
    const float load =
        std::max((dt * k * compression - (dt * c + dt * dt * k) * rising) / (1.f + softness), 0.f);

    // Tyre: drive, brake and side grip as impulses at the contact, each bounded by the load.
    const Vector3 normal = m_hit.normal;
    Vector3 forward = steeredForward();
    forward -= normal * glm::dot(forward, normal);
    Vector3 impulse = up * load;
    float rolling = 0;
    if (glm::length(forward) > 1e-4f) {
        forward = glm::normalize(forward);
        const Vector3 side = glm::cross(normal, forward);
        const Vector3 contact = body.GetPointVelocity(m_hit.point);
        const float along = glm::dot(contact, forward), across = glm::dot(contact, side);
        // Divided among the wheels because each works from the same starting velocity; undivided,
        // four wheels would cancel a slide four times over.
        const float alongMass = body.EffectiveMass(m_hit.point, forward) / static_cast<float>(groundedWheels);
        const float acrossMass = body.EffectiveMass(m_hit.point, side) / static_cast<float>(groundedWheels);
        const double drive = static_cast<double>(m_motorTorque) / m_radius * dt;
        // The brake holds the tyre against the road's pull and against its own motor, up to its torque.
        const double stop = -static_cast<double>(along) * alongMass - drive;
        const double brakeLimit =
            std::min(static_cast<double>(m_brakeTorque) / m_radius * dt, kLargestImpulse);
        const double braking = std::clamp(stop, -brakeLimit, brakeLimit);
        const float longitudinal = Grip(drive + braking, m_forwardFriction, load);
        const float lateral = Grip(-static_cast<double>(across) * acrossMass, m_sidewaysFriction, load);
        impulse += forward * longitudinal + side * lateral;
        const bool locked = m_brakeTorque > 0 && std::abs(stop) <= brakeLimit;
        rolling = locked ? 0.f : along / m_radius;
        m_hit.forwardSlip = along - rolling * m_radius;
        m_hit.sidewaysSlip = across;
    }
    m_hit.force = load / dt;
    m_angularSpeed = rolling;
    return impulse;
}

void WheelCollider::Spin(float dt) {
    // A grounded wheel with an owner skips this, as ComputeImpulse has already matched its speed
    // to the road.
    if (!m_grounded || !m_wheelOwner) {
        // A free wheel: the motor spins it up, the brake slows it to a stop.
        const float inertia = 0.5f * m_mass * m_radius * m_radius;
        m_angularSpeed += m_motorTorque / inertia * dt;
        const float slowing = std::min(static_cast<double>(m_brakeTorque) / inertia * dt, kLargestImpulse);
        // Stops at zero instead of letting a strong brake reverse the spin.
        m_angularSpeed = std::abs(m_angularSpeed) <= slowing
                             ? 0.f
                             : m_angularSpeed - std::copysign(slowing, m_angularSpeed);
    }
    m_spinDegrees = Mathf::WrapDegrees(m_spinDegrees + m_angularSpeed * dt * Mathf::Rad2Deg);
    m_rpm = m_angularSpeed * 60.f / (2.f * Mathf::PI);
}

} // namespace Engine
