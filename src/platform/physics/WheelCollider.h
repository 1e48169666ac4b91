#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// Grip of a tyre in one direction: up to extremumValue x stiffness times the load while it holds,
// asymptoteValue x stiffness while it slides. The slip fields describe the curve for tools only.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;
};

// Spring (newtons per metre) and damper (newton seconds per metre) of a suspension; at targetPosition
// (0 fully extended, 1 fully compressed) the spring pushes nothing.
struct JointSpring {
    float spring = 35000.f;
    float damper = 4500.f;
    float targetPosition = 0.5f;
};

// Where a grounded wheel touches.
struct WheelHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Collider* collider = nullptr;
    float force = 0;        // suspension load, newtons
    float forwardSlip = 0;  // speed of the contact along the wheel, metres per second
    float sidewaysSlip = 0; // sideways speed of the contact, metres per second
};

// A wheel of the nearest body above it, simulated by a ray down its object's -y axis from `center`
// (the wheel centre at full compression). It takes no part in contacts or triggers: the body's own
// colliders do.
class WheelCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius > 0 ? radius : 0.01f; }
    float suspensionDistance() const { return m_suspensionDistance; }
    void setSuspensionDistance(float distance) { m_suspensionDistance = distance > 0 ? distance : 0; }
    const JointSpring& suspensionSpring() const { return m_spring; }
    void setSuspensionSpring(const JointSpring& spring) { m_spring = spring; }
    const WheelFrictionCurve& forwardFriction() const { return m_forwardFriction; }
    void setForwardFriction(const WheelFrictionCurve& curve) { m_forwardFriction = curve; }
    const WheelFrictionCurve& sidewaysFriction() const { return m_sidewaysFriction; }
    void setSidewaysFriction(const WheelFrictionCurve& curve) { m_sidewaysFriction = curve; }
    float mass() const { return m_mass; }
    void setMass(float mass) { m_mass = mass > 0 ? mass : 0.01f; }

    // Newton metres; a positive torque drives the body along the wheel's forward axis.
    float motorTorque() const { return m_motorTorque; }
    void setMotorTorque(float torque) { m_motorTorque = torque; }
    float brakeTorque() const { return m_brakeTorque; }
    void setBrakeTorque(float torque) { m_brakeTorque = torque > 0 ? torque : 0; }
    // Degrees about the wheel's up axis; positive turns towards +x.
    float steerAngle() const { return m_steerAngle; }
    void setSteerAngle(float degrees) { m_steerAngle = degrees; }

    float rpm() const { return m_rpm; }
    // How far it has rolled, wrapped into [0, 360).
    float spinDegrees() const { return m_spinDegrees; }
    bool isGrounded() const { return m_grounded; }
    bool GetGroundHit(WheelHit& hit) const;
    // World pose of the wheel: down its travel, turned by the steering, spun by its rolling.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3&) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    // The steps of one physics step: cast the ray, then push the body given how many wheels touch.
    void Probe(PhysicsWorld& physics, const RigidBody* body);
    // Works out the wheel's impulse on the body from the state before any wheel pushed it.
    Vector3 ComputeImpulse(const RigidBody& body, int groundedWheels, float dt, const Vector3& gravity);
    void Spin(float dt);
    Vector3 attachPoint() const;
    Vector3 upAxis() const;
    Vector3 steeredForward() const;

    float m_radius = 0.5f;
    float m_suspensionDistance = 0.3f;
    JointSpring m_spring;
    WheelFrictionCurve m_forwardFriction;
    WheelFrictionCurve m_sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    float m_mass = 20.f;
    float m_motorTorque = 0;
    float m_brakeTorque = 0;
    float m_steerAngle = 0;

    PhysicsWorld* m_wheelPhysics = nullptr;
    RigidBody* m_wheelOwner = nullptr;
    bool m_grounded = false;
    float m_suspensionLength = 0;
    float m_previousLength = -1;
    float m_angularSpeed = 0; // radians per second
    float m_rpm = 0;
    float m_spinDegrees = 0;
    WheelHit m_hit;
    Vector3 m_impulse{0, 0, 0};
};

} // namespace Engine
