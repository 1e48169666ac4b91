#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidbodyConstraints.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btDefaultMotionState;

namespace Engine {

class Collider;
class PhysicsWorld;
class WheelCollider;

// A simulated body. A dynamic body moves under forces and writes its pose to its transform after
// every step; a kinematic body follows its transform and pushes dynamic ones. Moving the transform,
// or setting `position`/`rotation`, teleports the body. Solid colliders on its object and on
// descendants without a body of their own make up its shape.
class RigidBody : public Component, private TransformWatcher {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return m_mass; }
    void setMass(float mass);
    // Velocity of the centre of mass, metres per second.
    Vector3 velocity() const;
    void setVelocity(const Vector3& velocity);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& velocity);
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use);
    // In the object's local space; the body's origin until set.
    const Vector3& centerOfMass() const { return m_centerOfMass; }
    void setCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;
    // Linear and angular drag: the speed falls by the factor e^-drag every second.
    float drag() const { return m_drag; }
    void setDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void setConstraints(RigidbodyConstraints constraints);
    // A body the game drives every frame should not fall asleep.
    bool sleepingAllowed() const { return m_sleepingAllowed; }
    void setSleepingAllowed(bool allowed);
    bool IsSleeping() const;
    void WakeUp();

    // World pose of the body's object; setting it teleports the body.
    Vector3 position() const;
    void setPosition(const Vector3& position);
    Quaternion rotation() const;
    void setRotation(const Quaternion& rotation);
    // Moves a kinematic body there over the next step (it pushes what it meets); teleports a dynamic one.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    void ApplyMassProperties();
    void ApplyActivation();
    void ApplyGravity();
    // Re-adds the body so Bullet takes in a change of kind (kinematic or dynamic).
    void Readd();
    // Centre-of-mass frame of the body for an object pose.
    void PlaceAt(const Vector3& position, const Quaternion& rotation, bool teleport);
    float EffectiveMass(const Vector3& worldPoint, const Vector3& direction) const;
    void OnTransformMoved(bool reparented) override;
    bool HasNoShape() const { return m_children.empty() && m_wheels.empty(); }
    // A kinematic body with nothing to collide with (a drifting platform) is moved by its transform alone:
    // kept out of the simulation, thousands of them cost nothing to add, step or remove.
    bool SimulationNeedsIt() const { return !(m_isKinematic && HasNoShape()); }

    float m_mass = 1;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    Vector3 m_centerOfMass{0, 0, 0};
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    bool m_sleepingAllowed = true;

    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btDefaultMotionState> m_motion;
    std::unique_ptr<btRigidBody> m_body;
    PhysicsWorld* m_physics = nullptr;
    bool m_inWorld = false;
    bool m_compoundDirty = true;
    std::vector<Collider*> m_children; // in compound order
    std::vector<Collider*> m_triggers;
    std::vector<WheelCollider*> m_wheels;
    Vector3 m_lastPosition{0, 0, 0}; // transform pose as last written or seen
    Quaternion m_lastRotation{1, 0, 0, 0};
    bool m_moveQueued = false; // on the physics world's list of what moved since its last sync
};

} // namespace Engine
