#pragma once

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerTracker.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace Engine {

class World;
class GameObject;
class Component;
class Collider;
class RigidBody;
class WheelCollider;

// The Bullet simulation of one world: it steps once per fixed step, keeps bodies and transforms in
// step, drives wheels, and reports trigger overlaps after the step.
struct StaticOverlapCache;

class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    static PhysicsWorld& Of(World& world);

    Vector3 gravity() const { return m_gravity; }
    void setGravity(const Vector3& gravity);

    void Run(FramePhase phase) override;
    void OnSceneUnloading() override;
    // One simulation step of `dt` seconds: sync from transforms, wheels, Bullet, write-back, triggers.
    void Step(float dt);
    // Takes in objects, colliders and transforms changed since the last step.
    void SyncTransforms();

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      LayerMask mask, QueryTriggerInteraction triggers,
                                      const RigidBody* ignoredBody = nullptr);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation, LayerMask mask,
                                      QueryTriggerInteraction triggers);

    std::size_t triggerOverlapCount() const { return m_triggers.overlapCount(); }

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);
    void MarkStructureDirty() { m_structureDirty = true; }
    // What moved since the last sync, told by the transforms: the sync looks at nothing else.
    void QueueMoved(Collider& collider);
    void QueueMoved(RigidBody& body);
    // Rebuilds a body's shape from its colliders and its centre of mass.
    void RebuildCompound(RigidBody& body);
    btDiscreteDynamicsWorld& dynamics() { return *m_dynamics; }
    // The collider a Bullet object (and, for a body, its compound child) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    RigidBody* FindOwner(const Component& component) const;
    // The body a collider belongs to now: searched for only after it changed parent.
    RigidBody* CurrentOwner(Collider& collider) const;
    void ForgetMoves();
    void RebuildStructure();
    void Bind(Collider& collider, RigidBody* owner);
    void Unbind(Collider& collider);
    void AddOwnObject(Collider& collider, bool onBody);
    void SyncBody(RigidBody& body);
    void SyncOwnObject(Collider& collider);
    void SyncBodyChildren(RigidBody& body);
    void DriveWheels(float dt);
    void WriteBack();
    void CollectTriggerOverlaps();
    bool Overlaps(const btCollisionObject& volume, const btCollisionShape* shape, const btTransform& pose);
    // Overlaps of a trigger with a collider that has no body, reused while neither has moved.
    bool OverlapsWithoutBody(const btCollisionObject& volume, const btCollisionObject& other);
    void WakeBodies();
    std::vector<Collider*> Overlap(btCollisionObject& probe, LayerMask mask,
                                   QueryTriggerInteraction triggers);

    World& m_world;
    Vector3 m_gravity{0, -9.81f, 0};
    std::unique_ptr<btCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher; // a TriggerDispatcher
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;
    std::vector<Collider*> m_colliders;
    std::vector<RigidBody*> m_bodies;
    std::vector<WheelCollider*> m_wheels;
    std::vector<Collider*> m_movedColliders;
    std::vector<RigidBody*> m_movedBodies;
    TriggerTracker m_triggers;
    std::unique_ptr<StaticOverlapCache> m_staticOverlaps;
    std::unordered_map<const GameObject*, int> m_objectsWithBodies; // bodies in the world per object
    bool m_structureDirty = false;
    bool m_ownersDirty = false;
    bool m_wakeBodies = false;
    bool m_compoundsDirty = false; // a body took a new child since its compound was built
};

} // namespace Engine
