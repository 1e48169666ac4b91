/*
 * Wraps a Bullet rigid body and keeps its mass, velocity, gravity, activation and pose in step
 * with the component's own settings. Setters store a value, then push it through shared helpers:
 * ApplyMassProperties resets mass, flags, axis factors and gravity together, and PlaceAt turns an
 * object pose into Bullet's centre-of-mass frame. Enabling registers the body with its world's
 * PhysicsWorld and starts watching the transform, whose later moves are queued there. Until then
 * m_physics is null, yet the Bullet body already exists, so settings and velocities can be given
 * beforehand.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsGroups.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace Engine {

namespace {
constexpr float kMinimumMass = 1e-6f;

// Bullet damps by (1 - d) per second; the drag here takes the speed down by e^-drag per second.
float DampingOf(float drag) {
    // The default angular drag of 0.05 gives about 0.049, which leaves e^-0.05 of the speed after
    // a second. The upper clamp takes effect at a drag of about 6.9; larger values damp no harder.
    return std::clamp(1.f - std::exp(-drag), 0.f, 0.999f);
}

// A frozen axis yields 0 and a free one 1, the form Bullet's linear and angular factors take.
float Axis(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return HasAny(set, flag) ? 0.f : 1.f;
}
} // namespace

RigidBody::RigidBody()
    : m_compound(std::make_unique<btCompoundShape>()), m_motion(std::make_unique<btDefaultMotionState>()) {
    // Bullet keeps raw pointers to the motion state and the shape. The header declares both before
    // m_body, so the body is destroyed first; keep that order.
    btRigidBody::btRigidBodyConstructionInfo info(m_mass, m_motion.get(), m_compound.get());
    m_body = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to this component, while the user index tells what kind of
    // object the pointer refers to.
    m_body->setUserPointer(this);
    m_body->setUserIndex(PhysicsGroups::BodyObject);
    // Gravity is ours to apply, so a body that does not use it keeps none.
    m_body->setFlags(m_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_body->setDamping(DampingOf(m_drag), DampingOf(m_angularDrag));
    ApplyMassProperties();
}

RigidBody::~RigidBody() {
    // Runs before the members are destroyed, so m_body is still there to be unregistered.
    if (m_physics && m_inWorld) m_physics->Unregister(*this);
}

void RigidBody::OnEnable() {
    m_physics = &PhysicsWorld::Of(world());
    m_physics->Register(*this);
    transform().AddWatcher(*this);
}

void RigidBody::OnDisable() {
    transform().RemoveWatcher(*this);
    if (m_physics) m_physics->Unregister(*this);
}

void RigidBody::OnDestroy() {
    transform().RemoveWatcher(*this);
    if (m_physics) m_physics->Unregister(*this);
}

void RigidBody::OnTransformMoved(bool) {
    // Only queues the body, so several transform changes need not each touch Bullet.
    if (m_physics && m_inWorld) m_physics->QueueMoved(*this);
}

void RigidBody::setMass(float mass) {
    // Zero, negative and non-finite masses all become the minimum, because Bullet takes a mass of
    // 0 to mean a static body.
    m_mass = std::isfinite(mass) ? std::max(mass, kMinimumMass) : kMinimumMass;
    ApplyMassProperties();
}

Vector3 RigidBody::velocity() const {
    return FromBullet(m_body->getLinearVelocity());
}

void RigidBody::setVelocity(const Vector3& velocity) {
    m_body->setLinearVelocity(ToBullet(velocity));
    // A zero velocity does not wake a sleeping body, so stopping one that already rests costs
    // nothing.
    if (velocity != Vector3(0)) m_body->activate();
}

Vector3 RigidBody::angularVelocity() const {
    return FromBullet(m_body->getAngularVelocity());
}

void RigidBody::setAngularVelocity(const Vector3& velocity) {
    m_body->setAngularVelocity(ToBullet(velocity));
    if (velocity != Vector3(0)) m_body->activate();
}

void RigidBody::setIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    // The new flags must be in place before Readd, since Bullet sorts a body by its kind when it
    // is added.
    ApplyMassProperties();
    if (!m_inWorld) return;
    PlaceAt(transform().position(), transform().rotation(), true);
    m_lastPosition = transform().position();
    m_lastRotation = transform().rotation();
    Readd();
}

void RigidBody::setUseGravity(bool use) {
    m_useGravity = use;
    ApplyGravity();
    // A sleeping body would otherwise hang where it is after gravity is switched on.
    m_body->activate();
}

void RigidBody::setCenterOfMass(const Vector3& local) {
    m_centerOfMass = local;
    // Outside the world the value is only stored; PlaceAt and worldCenterOfMass read it from
    // there.
    if (m_physics && m_inWorld) m_physics->RebuildCompound(*this);
}

Vector3 RigidBody::worldCenterOfMass() const {
    // The origin of the Bullet body is its centre of mass, as PlaceAt sets it up, so no offset is
    // added here.
    if (m_inWorld) return FromBullet(m_body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * m_centerOfMass;
}

void RigidBody::setDrag(float drag) {
    m_drag = std::max(drag, 0.f);
    m_body->setDamping(DampingOf(m_drag), DampingOf(m_angularDrag));
}

void RigidBody::setAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.f);
    m_body->setDamping(DampingOf(m_drag), DampingOf(m_angularDrag));
}

void RigidBody::setConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    ApplyMassProperties();
    const btVector3 linear = m_body->getLinearFactor(), angular = m_body->getAngularFactor();
    // The factors limit what forces and impulses add, not speed the body already has. With
    // FreezePositionY set, a velocity of (3, -2, 1) becomes (3, 0, 1) here instead of drifting on.
    m_body->setLinearVelocity(m_body->getLinearVelocity() * linear);
    m_body->setAngularVelocity(m_body->getAngularVelocity() * angular);
}

void RigidBody::setSleepingAllowed(bool allowed) {
    m_sleepingAllowed = allowed;
    ApplyActivation();
}

bool RigidBody::IsSleeping() const {
    // Also true for a kinematic body without shapes, which ApplyActivation puts in this state on
    // purpose.
    return m_body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    // Forced, because Bullet's plain activate passes over kinematic bodies.
    m_body->activate(true);
}

Vector3 RigidBody::position() const {
    return transform().position();
}
Quaternion RigidBody::rotation() const {
    return transform().rotation();
}

void RigidBody::setPosition(const Vector3& position) {
    transform().setPosition(position);
    // Read back from the transform after the write, so that the recorded pose and the Bullet frame
    // agree with what it now holds.
    m_lastPosition = transform().position();
    m_lastRotation = transform().rotation();
    PlaceAt(m_lastPosition, m_lastRotation, true);
}

void RigidBody::setRotation(const Quaternion& rotation) {
    transform().setRotation(rotation);
    m_lastPosition = transform().position();
    m_lastRotation = transform().rotation();
    PlaceAt(m_lastPosition, m_lastRotation, true);
}

void RigidBody::MovePosition(const Vector3& position) {
    // The kinematic branch changes only the transform and leaves the interpolation pose alone,
    // unlike setPosition, whose teleport would erase the motion.
    if (m_isKinematic)
        transform().setPosition(position);
    else
        setPosition(position);
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    if (m_isKinematic)
        transform().setRotation(rotation);
    else
        setRotation(rotation);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_isKinematic) return;
    // Bullet divides by the mass, so the two modes that ignore mass multiply by it first: a
    // VelocityChange of 2 on a 5 kg body is an impulse of 10, which changes the speed by 2.
    switch (mode) {
    case ForceMode::Force:
        m_body->applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        m_body->applyCentralForce(ToBullet(force * m_mass));
        break;
    case ForceMode::Impulse:
        m_body->applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        m_body->applyCentralImpulse(ToBullet(force * m_mass));
        break;
    }
    m_body->activate();
}

void RigidBody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (m_isKinematic) return;
    // Bullet wants the point relative to the centre of mass, in world axes. A force of (0, 10, 0)
    // at an arm of (2, 0, 0) also gives a torque of (0, 0, 20).
    const btVector3 arm = ToBullet(worldPoint) - m_body->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        m_body->applyForce(ToBullet(force), arm);
        break;
    case ForceMode::Acceleration:
        m_body->applyForce(ToBullet(force * m_mass), arm);
        break;
    case ForceMode::Impulse:
        m_body->applyImpulse(ToBullet(force), arm);
        break;
    case ForceMode::VelocityChange:
        m_body->applyImpulse(ToBullet(force * m_mass), arm);
        break;
    }
    m_body->activate();
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        m_body->applyTorque(t);
        break;
    case ForceMode::Impulse:
        m_body->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration: {
        // Torque that gives this angular acceleration whatever the inertia.
        const btMatrix3x3& inverse = m_body->getInvInertiaTensorWorld();
        if (std::abs(inverse.determinant()) > 1e-12f) m_body->applyTorque(inverse.inverse() * t);
        break;
    }
    case ForceMode::VelocityChange:
        // Setting the velocity directly bypasses the angular factor, so it is applied by hand to
        // keep frozen axes still.
        m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
        break;
    }
    m_body->activate();
}

void RigidBody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(transform().rotation() * localTorque, mode);
}

// Adds the turning part, angular velocity cross arm, to the linear velocity: spinning at (0, 0, 2)
// with an arm of (3, 0, 0) contributes (0, 6, 0).
Vector3 RigidBody::GetPointVelocity(const Vector3& worldPoint) const {
    return FromBullet(
        m_body->getVelocityInLocalPoint(ToBullet(worldPoint) - m_body->getCenterOfMassPosition()));
}

void RigidBody::ApplyMassProperties() {
    int flags = m_body->getCollisionFlags();
    if (m_isKinematic) {
        // A mass of 0 makes Bullet set the static flag itself, so the flags are read again
        // afterwards and that bit is cleared.
        m_body->setMassProps(0, btVector3(0, 0, 0));
        // Not static: Bullet then derives a kinematic body's velocity from its motion.
        flags = (m_body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // With no child shapes there is nothing to compute from, so a mass of 2 gets 0.2 on each
        // axis.
        btVector3 inertia(1, 1, 1);
        if (m_compound->getNumChildShapes() > 0)
            m_compound->calculateLocalInertia(m_mass, inertia);
        else
            inertia *= 0.1f * m_mass; // a solid ball of about half a metre
        // Bullet treats an inertia of 0 as an axis that cannot turn. The negated test also catches
        // NaN.
        for (int axis = 0; axis < 3; ++axis)
            if (!(inertia[axis] > 0)) inertia[axis] = 1e-4f * m_mass;
        m_body->setMassProps(m_mass, inertia);
        flags = m_body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    m_body->setCollisionFlags(flags);
    using C = RigidbodyConstraints;
    m_body->setLinearFactor(btVector3(Axis(m_constraints, C::FreezePositionX),
                                      Axis(m_constraints, C::FreezePositionY),
                                      Axis(m_constraints, C::FreezePositionZ)));
    m_body->setAngularFactor(btVector3(Axis(m_constraints, C::FreezeRotationX),
                                       Axis(m_constraints, C::FreezeRotationY),
                                       Axis(m_constraints, C::FreezeRotationZ)));
    // Refreshes the world-space inverse inertia that AddTorque and EffectiveMass read.
    m_body->updateInertiaTensor();
    // Comes after setMassProps because Bullet stores gravity as a force, worked out from the
    // current mass.
    ApplyGravity();
}

void RigidBody::ApplyActivation() {
    // A kinematic body with nothing to collide with (a drifting platform) needs no motion or bounds kept
    // by the simulation every step.
    if (m_isKinematic && HasNoShape()) {
        m_body->forceActivationState(ISLAND_SLEEPING);
        return;
    }
    // DISABLE_DEACTIVATION survives ordinary state changes, so it takes a forced change to leave
    // it once sleeping is allowed again.
    if (m_isKinematic || !m_sleepingAllowed)
        m_body->forceActivationState(DISABLE_DEACTIVATION);
    else if (m_body->getActivationState() == DISABLE_DEACTIVATION)
        m_body->forceActivationState(ACTIVE_TAG);
    m_body->activate(true);
}

void RigidBody::ApplyGravity() {
    // Earth-like gravity stands in until OnEnable has supplied a physics world, as when the
    // constructor calls this.
    const Vector3 gravity = m_physics ? m_physics->gravity() : Vector3(0, -9.81f, 0);
    m_body->setGravity(m_useGravity && !m_isKinematic ? ToBullet(gravity) : btVector3(0, 0, 0));
}

void RigidBody::Readd() {
    if (!m_physics || !m_inWorld) return;
    btDiscreteDynamicsWorld& dynamics = m_physics->dynamics();
    // The broadphase handle tells whether Bullet holds the body. m_inWorld can be true without
    // one, since a kinematic body with no shapes is left out below.
    if (m_body->getBroadphaseHandle()) dynamics.removeRigidBody(m_body.get());
    if (SimulationNeedsIt())
        dynamics.addRigidBody(m_body.get(), PhysicsGroups::Body, PhysicsGroups::BodyMask);
    ApplyActivation();
}

void RigidBody::PlaceAt(const Vector3& position, const Quaternion& rotation, bool teleport) {
    // The offset is turned with the object but not scaled: position (0, 1, 0) with a centre of
    // mass at (0, 0.5, 0) and no rotation puts the frame at (0, 1.5, 0).
    const btTransform frame = ToBullet(position + rotation * m_centerOfMass, rotation);
    // A kinematic body that follows keeps its previous pose as the start of its motion, which is
    // where Bullet derives its velocity from.
    m_motion->setWorldTransform(frame);
    // Both copies are needed, since Bullet reads a kinematic body's pose back from its motion
    // state.
    m_body->setWorldTransform(frame);
    // Start and end then coincide, so a jump is not taken for speed; 10 metres in a step of 1/60
    // second would otherwise read as 600 metres per second.
    if (teleport) m_body->setInterpolationWorldTransform(frame);
    // Refreshes the bounds at once, so the broadphase finds the body at its new place before the
    // next step. Bodies Bullet does not hold have no bounds to update.
    if (m_inWorld && m_body->getBroadphaseHandle() && !HasNoShape())
        m_physics->dynamics().updateSingleAabb(m_body.get());
    if (!m_isKinematic) m_body->activate();
}

// The mass felt by an impulse at worldPoint along direction, which should have unit length. With
// mass 2 and inertia 0.2, a push through the centre meets 2 kg; at a perpendicular arm of 1 metre
// k is 0.5 + 5, so about 0.18 kg. A kinematic body has no inverse mass and gives 0, which callers
// must not divide by.
float RigidBody::EffectiveMass(const Vector3& worldPoint, const Vector3& direction) const {
    if (m_body->getInvMass() <= 0) return 0;
    const btVector3 arm = ToBullet(worldPoint) - m_body->getCenterOfMassPosition();
    const btVector3 lever = arm.cross(ToBullet(direction));
    const btScalar k = m_body->getInvMass() + lever.dot(m_body->getInvInertiaTensorWorld() * lever);
    return k > 0 ? 1.f / k : 0.f;
}

} // namespace Engine
