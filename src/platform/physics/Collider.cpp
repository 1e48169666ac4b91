/*
 * Holds what every collision shape shares and tells the PhysicsWorld when that is out of date.
 * Setters mark the shape dirty, transform moves are queued, and the physics world picks both up at
 * its next sync, where it fills in the shape, binding and owner. Enabling registers the collider;
 * disabling or destroying it unregisters it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already through OnDestroy; this keeps Bullet from holding a freed collider.
    if (m_physics) m_physics->Unregister(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    // The binding, collision flags and groups follow from the trigger flag and are set in Bind, so
    // the change has to force a new binding.
    MarkShapeChanged();
}

void Collider::setCenter(const Vector3& center) {
    m_center = center;
    MarkShapeChanged();
}

// Friction and bounciness are copied into Bullet's objects when the collider is bound, so a new
// material needs the same rebinding as a new shape.
void Collider::setMaterial(const PhysicsMaterial& material) {
    m_material = material;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    m_shapeDirty = true;
    if (m_physics) m_physics->MarkStructureDirty();
}

void Collider::OnEnable() {
    m_physics = &PhysicsWorld::Of(world());
    m_physics->Register(*this);
    transform().AddWatcher(*this);
}

void Collider::OnDisable() {
    transform().RemoveWatcher(*this);
    if (m_physics) m_physics->Unregister(*this);
}

void Collider::OnDestroy() {
    transform().RemoveWatcher(*this);
    if (m_physics) m_physics->Unregister(*this);
    m_physics = nullptr;
}

void Collider::OnTransformMoved(bool reparented) {
    m_ownerStale = m_ownerStale || reparented;
    if (m_physics) m_physics->QueueMoved(*this);
}

Vector3 Collider::shapePosition() const {
    return transform().TransformPoint(m_center);
}

Quaternion Collider::shapeRotation() const {
    return transform().rotation();
}

RigidBody* Collider::attachedRigidbody() const {
    // Once bound, the owner found at the last sync is the answer. Before that, the nearest active
    // body on this object or an ancestor is looked up.
    if (m_binding != Binding::None) return m_owner;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (RigidBody* body : t->gameObject().GetComponents<RigidBody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return {};
    const Vector3 scale = transform().lossyScale();
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = m_shape.get();
    // A shape that is missing or out of date is built for this call only: Bullet may still be
    // using the stored one, which the next sync replaces.
    if (!shape || m_shapeDirty || scale != m_builtScale) {
        temporary = CreateShape(scale);
        shape = temporary.get();
    }
    if (!shape) return {shapePosition(), Vector3(0)};
    btVector3 min, max;
    shape->getAabb(ToBullet(shapePosition(), shapeRotation()), min, max);
    return {FromBullet((min + max) * 0.5f), FromBullet((max - min) * 0.5f)};
}

} // namespace Engine
