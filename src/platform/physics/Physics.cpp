/*
 * Static entry points that forward to the PhysicsWorld of the current World. Spatial queries first
 * push pending transform changes into the simulation, so they see objects where game code has just
 * put them, while reading or setting gravity skips that step.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {
// The sync visits each registered body and bound collider on every query, even when nothing has
// moved, so many queries per frame repeat that walk.
PhysicsWorld& Current() {
    PhysicsWorld& physics = PhysicsWorld::Of(World::Current());
    physics.SyncTransforms();
    return physics;
}
} // namespace

RigidBody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Of(World::Current()).gravity();
}
void Physics::setGravity(const Vector3& gravity) {
    PhysicsWorld::Of(World::Current()).setGravity(gravity);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    auto found = Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
    if (!found) return false;
    // `hit` is written on success alone; after a miss it still holds whatever the caller had in
    // it.
    hit = *found;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, triggers).has_value();
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, LayerMask layerMask,
                                           QueryTriggerInteraction triggers) {
    return Current().OverlapBox(center, halfExtents, rotation, layerMask, triggers);
}

} // namespace Engine
