/*
 * Mirrors colliders, bodies and wheels into a Bullet world and steps it. Each step syncs moved
 * transforms, drives the wheels, runs Bullet, writes the poses of active bodies back and collects
 * trigger overlaps, in that order. A solid collider under a body becomes a child of that body's
 * compound shape, while static colliders and triggers get a collision object of their own. Bullet
 * holds raw pointers to these shapes and objects, so they must be taken out of it before they are
 * freed. Dirty flags and move queues carry changes from one step to the next sync.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsGroups.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

namespace Engine {

namespace {

// Leaves scale out, so its inverse takes world space to the body's frame without shrinking
// anything; scale stays in the child's own matrix.
Matrix4 RigidMatrix(const Vector3& position, const Quaternion& rotation) {
    return glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation);
}

// Checks the user index first: a rigid body never counts as a trigger, whatever its flags.
bool IsTriggerObject(const btCollisionObject* object) {
    return object->getUserIndex() == PhysicsGroups::ColliderObject &&
           (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

int Depth(const Component& component) {
    int depth = 0;
    for (const Transform* t = component.transform().parent(); t; t = t->parent())
        ++depth;
    return depth;
}

// Accepts a Bullet object if its collider passes the query's layer and trigger filters.
bool PassesFilter(const btCollisionObject* object, LayerMask mask, bool hitTriggers,
                  const RigidBody* ignored) {
    // A body may carry colliders on several layers, so its layer cannot be judged yet; the result
    // callbacks check the layer of the child that was hit.
    if (object->getUserIndex() == PhysicsGroups::BodyObject)
        return static_cast<const RigidBody*>(object->getUserPointer()) != ignored;
    if (object->getUserIndex() != PhysicsGroups::ColliderObject) return false;
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    if (collider->isTrigger() && !hitTriggers) return false;
    if (ignored && collider->attachedRigidbody() == ignored) return false;
    return mask.Contains(collider->gameObject().layer());
}

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to, LayerMask mask_, bool triggers_,
              const RigidBody* ignored_)
        : ClosestRayResultCallback(from, to), mask(mask_), triggers(triggers_), ignored(ignored_) {
        // The default cast loses centimetres against large boxes such as the ground.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Replaces Bullet's own group and mask test, so a query is not bound by the broadphase groups
    // and can find static objects and triggers alike.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                            ignored);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a convex child of a compound shape Bullet passes the child's index here. An object
        // of a single collider needs no index, and ColliderOf ignores it.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsWorld::ColliderOf(result.m_collisionObject, child);
        // Returning the fraction unchanged rejects the hit without shortening the ray, so objects
        // behind this one can still be found. An accepted hit does shorten it, and the last one
        // accepted is therefore the nearest.
        if (!collider || !mask.Contains(collider->gameObject().layer())) return m_closestHitFraction;
        hitCollider = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    LayerMask mask;
    bool triggers;
    const RigidBody* ignored;
    Collider* hitCollider = nullptr;
};

struct OverlapFilter : btCollisionWorld::ContactResultCallback {
    OverlapFilter(const btCollisionObject* probe_, LayerMask mask_, bool triggers_)
        : probe(probe_), mask(mask_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                            nullptr);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points that are close but still apart; only touching or penetrating
        // ones count as overlap.
        if (point.getDistance() > 0) return 0;
        // The probe may be on either side of the pair, so the other object and its child index are
        // picked by comparing pointers.
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        Collider* collider = PhysicsWorld::ColliderOf(other, probeFirst ? index1 : index0);
        // One collider can yield several contact points, hence the search for duplicates. The
        // layer is checked here because the filter let bodies through without it.
        if (collider && mask.Contains(collider->gameObject().layer()) &&
            std::find(found.begin(), found.end(), collider) == found.end())
            found.push_back(collider);
        return 0;
    }
    const btCollisionObject* probe;
    LayerMask mask;
    bool triggers;
    std::vector<Collider*> found;
};

// Trigger pairs skip Bullet's contact generation: the world tests their overlap itself after the step.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
        setNearCallback(&NearCallback);
    }
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> candidates;

private:
    // Bullet calls this for the broadphase pairs of a step. Only pointers are recorded: Step
    // empties the list before Bullet runs, and CollectTriggerOverlaps reads it within the same
    // step.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // Decided before the default callback, which drops pairs where both sides are asleep; a
        // body resting in a static trigger is thus still recorded. The cast holds because only
        // this class installs the callback.
        if (IsTriggerObject(a) || IsTriggerObject(b))
            static_cast<TriggerDispatcher&>(dispatcher).candidates.emplace_back(a, b);
        else
            defaultNearCallback(pair, dispatcher, info);
    }
};

} // namespace

// A resting volume over resting ground would redo a full mesh test every step; the answer holds
// until one of the two moves, changes shape or goes away (which clears the cache).
// An open-addressing table that keeps its storage when cleared: filling it again after a collider goes
// away allocates nothing.
struct StaticOverlapCache {
    struct Entry {
        const btCollisionObject* volume = nullptr; // null: a free slot
        const btCollisionObject* other = nullptr;
        btTransform volumePose, otherPose;
        bool overlapping = false;
    };

    StaticOverlapCache() : m_slots(kInitialSlots) {}

    // Null when the pair has no entry. The pointer is good until the next Insert, which may move
    // the table.
    Entry* Find(const btCollisionObject* volume, const btCollisionObject* other) {
        Entry& slot = SlotOf(volume, other);
        return slot.volume ? &slot : nullptr;
    }
    Entry& Insert(const btCollisionObject* volume, const btCollisionObject* other) {
        // Keeps the table at most half full: with 512 slots the 257th pair doubles it to 1024.
        // There is thus a free slot at all times, without which the probing in SlotOf would not
        // end.
        if ((m_used + 1) * 2 > m_slots.size()) Grow();
        Entry& slot = SlotOf(volume, other);
        if (!slot.volume) {
            slot.volume = volume;
            slot.other = other;
            ++m_used;
        }
        // For a new pair only the two pointers are set; the poses and the answer may be left over
        // from before a Clear, so the caller must write all of them.
        return slot;
    }
    void Clear() {
        if (m_used == 0) return;
        // A null volume alone marks a slot as free, so nothing else has to be reset.
        for (Entry& slot : m_slots)
            slot.volume = nullptr;
        m_used = 0;
    }

private:
    static constexpr std::size_t kInitialSlots = 512; // a power of two

    // The pair's slot, or the free one where it would go.
    Entry& SlotOf(const btCollisionObject* volume, const btCollisionObject* other) {
        // The size starts as a power of two and only doubles, so size - 1 works as a mask: with
        // 512 slots, index 512 wraps to 0.
        const std::size_t mask = m_slots.size() - 1;
        const auto a = reinterpret_cast<std::uintptr_t>(volume), b = reinterpret_cast<std::uintptr_t>(other);
        // Different multipliers make the pairs (a, b) and (b, a) land apart. The shift below folds
        // the high bits into the low ones, the only ones the mask keeps.
        const std::uint64_t mixed = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full);
        // Linear probing: steps on from the hashed slot until it meets the pair or a free slot.
        // Entries are never removed singly, so no gap can cut a chain short.
        for (auto i = static_cast<std::size_t>(mixed ^ (mixed >> 32));; ++i) {
            Entry& slot = m_slots[i & mask];
            if (!slot.volume || (slot.volume == volume && slot.other == other)) return slot;
        }
    }
    void Grow() {
        // A slot's place depends on the table size, so every entry is inserted anew. The count
        // restarts at zero because Insert counts them again.
        std::vector<Entry> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_used = 0;
        for (const Entry& entry : old)
            if (entry.volume) Insert(entry.volume, entry.other) = entry;
    }

    std::vector<Entry> m_slots;
    std::size_t m_used = 0;
};

// The dispatcher has to be a TriggerDispatcher, as Step and CollectTriggerOverlaps cast to that
// type.
PhysicsWorld::PhysicsWorld(World& world)
    : m_world(world), m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<TriggerDispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_dynamics(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                           m_solver.get(), m_configuration.get())),
      m_staticOverlaps(std::make_unique<StaticOverlapCache>()) {
    m_dynamics->setGravity(ToBullet(m_gravity));
    // Static objects sleep; their bounds are refreshed only when they move.
    m_dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Works on copies, since Unregister erases from the very lists being walked. It also clears
    // the back pointers, so a collider or body that outlives this world does not call into it.
    for (Collider* collider : std::vector<Collider*>(m_colliders))
        Unregister(*collider);
    for (RigidBody* body : std::vector<RigidBody*>(m_bodies))
        Unregister(*body);
    for (WheelCollider* wheel : std::vector<WheelCollider*>(m_wheels))
        Unregister(*wheel);
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.Service<PhysicsWorld>();
}

void PhysicsWorld::setGravity(const Vector3& gravity) {
    m_gravity = gravity;
    m_dynamics->setGravity(ToBullet(gravity));
    for (RigidBody* body : m_bodies)
        body->ApplyGravity();
    // A body asleep would otherwise hang or rest as before under the new gravity.
    WakeBodies();
}

void PhysicsWorld::Run(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep) Step(m_world.clock().fixedDeltaTime());
}

void PhysicsWorld::OnSceneUnloading() {
    m_triggers.Clear();
}

void PhysicsWorld::Step(float dt) {
    // A step without time changes nothing, not even the trigger overlaps.
    if (dt <= 0) return;
    SyncTransforms();
    DriveWheels(dt);
    static_cast<TriggerDispatcher&>(*m_dispatcher).candidates.clear();
    // With zero substeps Bullet advances by exactly dt, once, and leaves out its own time
    // accumulator and interpolation.
    m_dynamics->stepSimulation(dt, 0);
    WriteBack();
    CollectTriggerOverlaps();
}

void PhysicsWorld::SyncTransforms() {
    // Comes first, because the loops below go by each collider's binding and owner.
    if (m_structureDirty) RebuildStructure();
    // Only what moved can be out of step; a body's children are synced with it.
    for (Collider* collider : m_movedColliders)
        if (collider->m_binding == Collider::Binding::BodyChild) QueueMoved(*collider->m_owner);
    // The body goes before its children, whose relative poses are taken from the body pose that
    // SyncBody records. Indexing stays valid even if the list grows meanwhile.
    for (std::size_t i = 0; i < m_movedBodies.size(); ++i) {
        SyncBody(*m_movedBodies[i]);
        SyncBodyChildren(*m_movedBodies[i]);
    }
    for (std::size_t i = 0; i < m_movedColliders.size(); ++i)
        if (m_movedColliders[i]->m_binding == Collider::Binding::Static ||
            m_movedColliders[i]->m_binding == Collider::Binding::Trigger)
            SyncOwnObject(*m_movedColliders[i]);
    ForgetMoves();
    // Syncing may have bound a collider to a body that was already handled, so compounds are
    // checked once more at the end, before Bullet sees them.
    if (std::exchange(m_compoundsDirty, false))
        for (RigidBody* body : m_bodies)
            if (body->m_compoundDirty) RebuildCompound(*body);
    if (m_wakeBodies) WakeBodies();
}

void PhysicsWorld::QueueMoved(Collider& collider) {
    // The flag mirrors membership of the list, so an object that moves many times between steps is
    // queued once and no search is needed.
    if (collider.m_moveQueued) return;
    collider.m_moveQueued = true;
    m_movedColliders.push_back(&collider);
}

void PhysicsWorld::QueueMoved(RigidBody& body) {
    if (body.m_moveQueued) return;
    body.m_moveQueued = true;
    m_movedBodies.push_back(&body);
}

void PhysicsWorld::ForgetMoves() {
    for (Collider* collider : m_movedColliders)
        collider->m_moveQueued = false;
    for (RigidBody* body : m_movedBodies)
        body->m_moveQueued = false;
    m_movedColliders.clear();
    m_movedBodies.clear();
}

// Registration ---------------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (std::find(m_colliders.begin(), m_colliders.end(), &collider) != m_colliders.end()) return;
    collider.m_physics = this;
    m_colliders.push_back(&collider);
    // Binding waits for the next sync, so a collider set up over several calls gets its shape
    // built once, with the final settings.
    m_structureDirty = true;
    QueueMoved(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    auto it = std::find(m_colliders.begin(), m_colliders.end(), &collider);
    if (it == m_colliders.end()) return;
    // Done at once rather than at the next sync, as the caller may be about to free the collider
    // together with its shape.
    Unbind(collider);
    m_colliders.erase(it);
    // A pointer left in the queue would be followed at the next sync.
    if (std::exchange(collider.m_moveQueued, false)) std::erase(m_movedColliders, &collider);
    collider.m_physics = nullptr;
    m_triggers.Forget(collider);
}

void PhysicsWorld::Register(RigidBody& body) {
    if (body.m_inWorld) return;
    body.m_physics = this;
    body.m_inWorld = true;
    m_bodies.push_back(&body);
    // A count rather than a flag, because one object may hold several bodies; FindOwner skips
    // objects that are not in this map.
    ++m_objectsWithBodies[&body.gameObject()];
    RebuildCompound(body);
    // Colliders and wheels below this object may now belong to the new body, so every owner is
    // looked up again.
    m_ownersDirty = m_structureDirty = true;
    QueueMoved(body);
}

void PhysicsWorld::Unregister(RigidBody& body) {
    if (!body.m_inWorld) return;
    // Only a body in the simulation is taken out; looking for one that is not costs a search of all.
    if (body.m_body->getBroadphaseHandle()) m_dynamics->removeRigidBody(body.m_body.get());
    // Must come before the children are unbound: each Unbind rebuilds the compound, and a body
    // still marked as in the world would be put back into Bullet.
    body.m_inWorld = false;
    if (const auto counted = m_objectsWithBodies.find(&body.gameObject());
        counted != m_objectsWithBodies.end() && --counted->second <= 0)
        m_objectsWithBodies.erase(counted);
    // A copy, since Unbind erases from m_children. The colliders end up unbound and stay
    // registered; the next sync gives them another body or makes them static.
    for (Collider* child : std::vector<Collider*>(body.m_children))
        Unbind(*child);
    for (Collider* trigger : std::vector<Collider*>(body.m_triggers))
        Unbind(*trigger);
    for (WheelCollider* wheel : body.m_wheels)
        wheel->m_wheelOwner = nullptr;
    body.m_wheels.clear();
    std::erase(m_bodies, &body);
    if (std::exchange(body.m_moveQueued, false)) std::erase(m_movedBodies, &body);
    body.m_physics = nullptr;
    m_ownersDirty = m_structureDirty = true;
}

void PhysicsWorld::Register(WheelCollider& wheel) {
    if (std::find(m_wheels.begin(), m_wheels.end(), &wheel) != m_wheels.end()) return;
    m_wheels.push_back(&wheel);
    m_ownersDirty = m_structureDirty = true;
}

void PhysicsWorld::Unregister(WheelCollider& wheel) {
    if (wheel.m_wheelOwner) std::erase(wheel.m_wheelOwner->m_wheels, &wheel);
    wheel.m_wheelOwner = nullptr;
    std::erase(m_wheels, &wheel);
}

// Structure ------------------------------------------------------------------------------------------

RigidBody* PhysicsWorld::FindOwner(const Component& component) const {
    // Only objects known to carry a body are searched, which spares a type test of every component
    // of every ancestor each time a resting collider moves.
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        if (!m_objectsWithBodies.contains(&t->gameObject())) continue;
        for (const auto& component : t->gameObject().components()) // no list made: it runs every step
            if (auto* body = dynamic_cast<RigidBody*>(component.get());
                body && body->m_inWorld && !body->destroyRequested())
                return body;
    }
    return nullptr;
}

// The remembered owner holds until the collider is reparented, which marks it stale. Bodies that
// come or go are covered by m_ownersDirty instead.
RigidBody* PhysicsWorld::CurrentOwner(Collider& collider) const {
    return collider.m_ownerStale ? FindOwner(collider) : collider.m_owner;
}

void PhysicsWorld::RebuildStructure() {
    m_structureDirty = false;
    // A rebuild may replace shapes, and a remembered overlap says nothing about a new one.
    m_staticOverlaps->Clear();
    const bool ownersDirty = std::exchange(m_ownersDirty, false);
    // Parents go before children so that WriteBack places a parent body first; in the other order,
    // moving the parent would carry along a child that already had its pose. The stable sort keeps
    // bodies of equal depth in the order they had.
    if (ownersDirty)
        std::stable_sort(m_bodies.begin(), m_bodies.end(),
                         [](const RigidBody* a, const RigidBody* b) { return Depth(*a) < Depth(*b); });
    for (Collider* collider : m_colliders) {
        // The cheap way out: with no body added or removed, a bound collider with a clean shape is
        // where it belongs. One without a binding, such as a mesh collider with no mesh, is tried
        // again at each rebuild.
        if (!ownersDirty && collider->m_binding != Collider::Binding::None && !collider->m_shapeDirty)
            continue;
        RigidBody* owner = FindOwner(*collider);
        // Owners were in doubt, but this collider's did not change, so its Bullet object can stay.
        if (collider->m_binding != Collider::Binding::None && owner == collider->m_owner &&
            !collider->m_shapeDirty)
            continue;
        Unbind(*collider);
        Bind(*collider, owner);
    }
    if (ownersDirty) {
        // The lists are emptied for all bodies before any wheel is assigned, so no wheel stays
        // behind on its former body.
        for (RigidBody* body : m_bodies)
            body->m_wheels.clear();
        for (WheelCollider* wheel : m_wheels) {
            wheel->m_wheelOwner = FindOwner(*wheel);
            if (wheel->m_wheelOwner) wheel->m_wheelOwner->m_wheels.push_back(wheel);
        }
    }
    // After all the binding, so a body that gains ten new colliders is rebuilt once for them and
    // not ten times.
    for (RigidBody* body : m_bodies)
        if (body->m_compoundDirty) RebuildCompound(*body);
}

void PhysicsWorld::Bind(Collider& collider, RigidBody* owner) {
    const Vector3 scale = collider.transform().lossyScale();
    // The scale is built into the shape, so a change of world scale calls for a new one; otherwise
    // the shape is kept across rebinding.
    if (collider.m_shapeDirty || !collider.m_shape || scale != collider.m_builtScale) {
        collider.m_shape = collider.CreateShape(scale);
        collider.m_builtScale = scale;
    }
    collider.m_shapeDirty = false;
    collider.m_owner = owner;
    collider.m_ownerStale = false;
    // No shape, no Bullet object: the collider stays registered but unbound, and takes part in
    // nothing.
    if (!collider.m_shape) {
        collider.m_binding = Collider::Binding::None;
        return;
    }
    if (collider.m_isTrigger) {
        collider.m_binding = Collider::Binding::Trigger;
        // Even on a body a trigger keeps its own object. Inside the compound it would collide as a
        // solid part of the body.
        AddOwnObject(collider, owner != nullptr);
        if (owner) owner->m_triggers.push_back(&collider);
    } else if (owner) {
        collider.m_binding = Collider::Binding::BodyChild;
        owner->m_children.push_back(&collider);
        owner->m_compoundDirty = m_compoundsDirty = true;
    } else {
        collider.m_binding = Collider::Binding::Static;
        AddOwnObject(collider, false);
        // A sleeping body may now be touching this collider. Waking is put off to the end of the
        // sync, so many new colliders cause it once.
        m_wakeBodies = true;
    }
}

void PhysicsWorld::Unbind(Collider& collider) {
    // Entries are keyed by object address, and a new object may be given the address of one freed
    // here.
    m_staticOverlaps->Clear();
    RigidBody* owner = collider.m_owner;
    switch (collider.m_binding) {
    case Collider::Binding::BodyChild:
        std::erase(owner->m_children, &collider);
        // The compound must not keep a shape the collider may free.
        RebuildCompound(*owner);
        break;
    case Collider::Binding::Trigger:
        // A trigger on a body also leaves the body's list, then shares the removal of its own
        // object with the static case.
        if (owner) std::erase(owner->m_triggers, &collider);
        [[fallthrough]];
    case Collider::Binding::Static:
        if (collider.m_object) m_dynamics->removeCollisionObject(collider.m_object.get());
        collider.m_object.reset();
        // A body asleep on this collider has to wake, or it would stay in the air where the ground
        // was.
        if (collider.m_binding == Collider::Binding::Static) m_wakeBodies = true;
        break;
    case Collider::Binding::None:
        break;
    }
    collider.m_binding = Collider::Binding::None;
    collider.m_owner = nullptr;
}

void PhysicsWorld::AddOwnObject(Collider& collider, bool onBody) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.m_shape.get());
    object->setUserPointer(&collider);
    object->setUserIndex(PhysicsGroups::ColliderObject);
    object->setFriction(collider.m_material.friction);
    object->setRestitution(collider.m_material.bounciness);
    // A trigger on a body moves along with it, hence kinematic; the rest stand still until their
    // transform is changed.
    int flags = onBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(ToBullet(collider.shapePosition(), collider.shapeRotation()));
    // Recorded now, so the next sync does not take the first pose for a move.
    collider.m_lastPose = collider.transform().localToWorldMatrix();
    // The groups decide which pairs the broadphase makes: a static trigger meets bodies only,
    // while a trigger on a body meets static solids as well.
    int group = PhysicsGroups::StaticSolid, mask = PhysicsGroups::StaticSolidMask;
    if (collider.m_isTrigger && onBody)
        group = PhysicsGroups::BodyTrigger, mask = PhysicsGroups::BodyTriggerMask;
    else if (collider.m_isTrigger)
        group = PhysicsGroups::StaticTrigger, mask = PhysicsGroups::StaticTriggerMask;
    m_dynamics->addCollisionObject(object.get(), group, mask);
    // Bullet refreshes the bounds of active objects only. A trigger on a body is kept awake for
    // that, and a sleeping static object depends on SyncOwnObject to update its bounds.
    object->forceActivationState(onBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.m_object = std::move(object);
}

void PhysicsWorld::RebuildCompound(RigidBody& body) {
    // Taken out of the simulation while its shape and mass change, then added again below. The
    // broadphase handle tells whether Bullet has it at all.
    if (body.m_inWorld && body.m_body->getBroadphaseHandle()) m_dynamics->removeRigidBody(body.m_body.get());
    const Vector3 bodyPosition = body.transform().position();
    const Quaternion bodyRotation = body.transform().rotation();
    const Quaternion toBody = glm::inverse(bodyRotation);
    const Matrix4 toBodyMatrix = glm::inverse(RigidMatrix(bodyPosition, bodyRotation));
    auto compound = std::make_unique<btCompoundShape>();
    // Added in the order of m_children, so an index means the same collider in both lists;
    // SyncBodyChildren, ColliderOf and CollectTriggerOverlaps rely on that.
    for (Collider* child : body.m_children) {
        // Bullet puts a body's origin at its centre of mass, so that offset is taken off. Without
        // rotation, a body at x = 10 with its centre of mass at 0.5 and a child at x = 12 gives 12
        // - 10 - 0.5 = 1.5.
        const Vector3 local = toBody * (child->shapePosition() - bodyPosition) - body.m_centerOfMass;
        compound->addChildShape(ToBullet(local, toBody * child->shapeRotation()), child->m_shape.get());
        child->m_lastPose = toBodyMatrix * child->transform().localToWorldMatrix();
    }
    // Bullet is pointed at the new compound before the assignment below frees the old one.
    body.m_body->setCollisionShape(compound.get());
    body.m_compound = std::move(compound);
    // A Bullet body has one friction and one restitution, so the first child's material speaks for
    // the whole body.
    if (!body.m_children.empty()) {
        body.m_body->setFriction(body.m_children.front()->m_material.friction);
        body.m_body->setRestitution(body.m_children.front()->m_material.bounciness);
    }
    body.ApplyMassProperties();
    body.m_compoundDirty = false;
    // A body on its way out, as when Unregister unbinds its children, gets its new compound but is
    // not added again.
    if (!body.m_inWorld) return;
    body.PlaceAt(bodyPosition, bodyRotation, true);
    // Marks this pose as known, so that SyncBody does not treat it as a move made from outside.
    body.m_lastPosition = bodyPosition;
    body.m_lastRotation = bodyRotation;
    if (body.SimulationNeedsIt())
        m_dynamics->addRigidBody(body.m_body.get(), PhysicsGroups::Body, PhysicsGroups::BodyMask);
    body.ApplyActivation();
}

// Per-step sync --------------------------------------------------------------------------------------

void PhysicsWorld::SyncBody(RigidBody& body) {
    const Vector3 position = body.transform().position();
    const Quaternion rotation = body.transform().rotation();
    // An exact comparison works here because WriteBack records the very values the transform
    // returns. A difference therefore means that something other than the simulation moved the
    // object.
    if (position == body.m_lastPosition && rotation == body.m_lastRotation) return;
    body.PlaceAt(position, rotation, !body.m_isKinematic);
    body.m_lastPosition = position;
    body.m_lastRotation = rotation;
}

void PhysicsWorld::SyncBodyChildren(RigidBody& body) {
    if (body.m_children.empty()) return;
    const Matrix4 toBody = glm::inverse(RigidMatrix(body.m_lastPosition, body.m_lastRotation));
    bool rebuild = false;
    std::vector<Collider*> moved;
    for (std::size_t i = 0; i < body.m_children.size(); ++i) {
        Collider& child = *body.m_children[i];
        // Compared in the body's frame, since the body's own motion has been dealt with by
        // SyncBody and only a shift against the body matters here.
        const Matrix4 relative = toBody * child.transform().localToWorldMatrix();
        if (relative == child.m_lastPose) continue;
        child.m_lastPose = relative;
        if (CurrentOwner(child) != &body) {
            // Set aside until the loop is done: unbinding erases from m_children, which would
            // shift the indices in use.
            moved.push_back(&child);
            continue;
        }
        if (child.transform().lossyScale() != child.m_builtScale) {
            child.m_shape = child.CreateShape(child.transform().lossyScale());
            child.m_builtScale = child.transform().lossyScale();
            rebuild = true;
            continue;
        }
        const Quaternion toBodyRotation = glm::inverse(body.m_lastRotation);
        const Vector3 local =
            toBodyRotation * (child.shapePosition() - body.m_lastPosition) - body.m_centerOfMass;
        body.m_compound->updateChildTransform(static_cast<int>(i),
                                              ToBullet(local, toBodyRotation * child.shapeRotation()));
    }
    // Each collider leaves this compound and joins its new body, or becomes static when there is
    // none above it.
    for (Collider* child : moved) {
        Unbind(*child);
        Bind(*child, FindOwner(*child));
    }
    if (rebuild) RebuildCompound(body);
}

void PhysicsWorld::SyncOwnObject(Collider& collider) {
    const Matrix4& pose = collider.transform().localToWorldMatrix();
    // Queued does not mean changed: a transform that was set to the pose it already had stops
    // here.
    if (pose == collider.m_lastPose) return;
    collider.m_lastPose = pose;
    // A moved collider may have been moved under (or out from under) a body, or rescaled.
    RigidBody* owner = CurrentOwner(collider);
    if (owner != collider.m_owner || collider.transform().lossyScale() != collider.m_builtScale) {
        // Unbinding comes first, as it frees the Bullet object that points at the present shape;
        // Bind may then replace that shape.
        Unbind(collider);
        collider.m_shapeDirty = true;
        Bind(collider, owner);
        return;
    }
    // A sphere turning about its centre is the same shape where it was: Bullet need not hear of it.
    if (!collider.TurnsWithItsObject() &&
        FromBullet(collider.m_object->getWorldTransform().getOrigin()) == collider.shapePosition())
        return;
    collider.m_object->setWorldTransform(ToBullet(collider.shapePosition(), collider.shapeRotation()));
    // Needed because Bullet does not refresh the bounds of sleeping objects by itself; without it
    // the broadphase would go on testing the former place.
    m_dynamics->updateSingleAabb(collider.m_object.get());
    // Ground that moves may leave a body unsupported or push into it. A trigger exerts no force,
    // so its moves wake nobody.
    if (collider.m_binding == Collider::Binding::Static) m_wakeBodies = true;
}

void PhysicsWorld::WakeBodies() {
    m_wakeBodies = false;
    // Kinematic bodies follow their transform and have no motion of their own to resume.
    for (RigidBody* body : m_bodies)
        if (!body->m_isKinematic) body->m_body->activate(true);
}

// Wheels, write-back, triggers -----------------------------------------------------------------------

void PhysicsWorld::DriveWheels(float dt) {
    for (RigidBody* body : m_bodies) {
        if (body->m_wheels.empty()) continue;
        int grounded = 0;
        // All wheels are probed before any impulse is computed, as each impulse takes the number
        // of grounded wheels into account.
        for (WheelCollider* wheel : body->m_wheels) {
            wheel->Probe(*this, body);
            grounded += wheel->m_grounded ? 1 : 0;
        }
        if (!body->m_isKinematic && grounded > 0) {
            body->m_body->activate(true);
            // Computed for all wheels before any is applied, so that no wheel reacts to a velocity
            // another has just changed and their order does not matter.
            for (WheelCollider* wheel : body->m_wheels)
                wheel->m_impulse =
                    wheel->m_grounded ? wheel->ComputeImpulse(*body, grounded, dt, m_gravity) : Vector3(0);
            for (WheelCollider* wheel : body->m_wheels)
                if (wheel->m_grounded)
                    body->AddForceAtPosition(wheel->m_impulse, wheel->m_hit.point, ForceMode::Impulse);
        }
        // Runs for each wheel, in the air or on a kinematic body too, where no impulse was
        // computed.
        for (WheelCollider* wheel : body->m_wheels)
            wheel->Spin(dt);
    }
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* body : m_bodies) {
        // A kinematic body takes its pose from the transform, not the reverse, and a sleeping body
        // has not moved.
        if (body->m_isKinematic || !body->m_body->isActive()) continue;
        const btTransform& frame = body->m_body->getWorldTransform();
        const Quaternion rotation = glm::normalize(FromBullet(frame.getRotation()));
        // Undoes the centre of mass offset: without rotation, a Bullet origin at x = 12 and a
        // centre of mass at 0.5 put the object at 11.5.
        const Vector3 position = FromBullet(frame.getOrigin()) - rotation * body->m_centerOfMass;
        Transform& transform = body->transform();
        transform.SetPositionAndRotation(position, rotation);
        // Read back from the transform instead of stored from the locals: passing through a parent
        // may round the values, and SyncBody compares them exactly.
        body->m_lastPosition = transform.position();
        body->m_lastRotation = transform.rotation();
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    // Such an object stands for one collider, so the child index plays no part.
    if (object->getUserIndex() == PhysicsGroups::ColliderObject)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != PhysicsGroups::BodyObject) return nullptr;
    const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(body->m_children.size()))
        return body->m_children[childIndex];
    // Without a usable index the answer is certain only when the body has a single collider;
    // otherwise null rather than a guess.
    return body->m_children.size() == 1 ? body->m_children.front() : nullptr;
}

void PhysicsWorld::CollectTriggerOverlaps() {
    m_triggers.BeginStep();
    for (const auto& [a, b] : static_cast<TriggerDispatcher&>(*m_dispatcher).candidates) {
        const bool aTrigger = IsTriggerObject(a), bTrigger = IsTriggerObject(b);
        // Exactly one side must be the trigger; overlaps between two triggers are not reported.
        if (aTrigger == bTrigger) continue;
        const btCollisionObject& volume = aTrigger ? *a : *b;
        const btCollisionObject& other = aTrigger ? *b : *a;
        auto& trigger = *static_cast<Collider*>(volume.getUserPointer());
        // Each collider of the body is tested by itself, since sharing bounds with the whole body
        // does not tell which of them is inside the trigger.
        if (other.getUserIndex() == PhysicsGroups::BodyObject) {
            const auto& body = *static_cast<const RigidBody*>(other.getUserPointer());
            const btCompoundShape& compound = *body.m_compound;
            // The world transform is that of the centre of mass and the child transforms are
            // relative to it, so their product is the child's world pose. Results are not cached
            // here, unlike for a static collider.
            for (int i = 0; i < compound.getNumChildShapes() && i < static_cast<int>(body.m_children.size());
                 ++i)
                if (Overlaps(volume, compound.getChildShape(i),
                             other.getWorldTransform() * compound.getChildTransform(i)))
                    m_triggers.Add(trigger, *body.m_children[i]);
        } else if (Collider* collider = ColliderOf(&other, -1);
                   collider && OverlapsWithoutBody(volume, other)) {
            m_triggers.Add(trigger, *collider);
        }
    }
    m_triggers.EndStep();
}

bool PhysicsWorld::OverlapsWithoutBody(const btCollisionObject& volume, const btCollisionObject& other) {
    const StaticOverlapCache::Entry* found = m_staticOverlaps->Find(&volume, &other);
    // Valid only while both poses are exactly the same. Changes of shape are not checked, because
    // they go through Unbind or a rebuild, both of which clear the cache.
    if (found && found->volumePose == volume.getWorldTransform() &&
        found->otherPose == other.getWorldTransform())
        return found->overlapping;
    const bool overlapping = Overlaps(volume, other.getCollisionShape(), other.getWorldTransform());
    // A pair that has moved gets its existing slot back, so the outdated answer is overwritten and
    // the table does not grow.
    StaticOverlapCache::Entry& entry = m_staticOverlaps->Insert(&volume, &other);
    entry.volumePose = volume.getWorldTransform();
    entry.otherPose = other.getWorldTransform();
    entry.overlapping = overlapping;
    return overlapping;
}

bool PhysicsWorld::Overlaps(const btCollisionObject& volume, const btCollisionShape* shape,
                            const btTransform& pose) {
    const btCollisionShape* own = volume.getCollisionShape();
    if (own->isConvex() && shape->isConvex()) {
        const auto* a = static_cast<const btConvexShape*>(own);
        const auto* b = static_cast<const btConvexShape*>(shape);
        // Distance between the shapes' cores; the margins make up the rest of each shape.
        btGjkEpaSolver2::sResults results;
        const btTransform& volumePose = volume.getWorldTransform();
        // True when the cores are apart. Two spheres of radius 0.5 and 0.3 have their centres as
        // cores: at 0.7 apart, 0.7 <= 0.8 is an overlap, at 0.9 it is not.
        if (btGjkEpaSolver2::Distance(a, volumePose, b, pose, volumePose.getOrigin() - pose.getOrigin(),
                                      results))
            return results.distance <= a->getMargin() + b->getMargin();
        // False can mean that the cores intersect or that the solver gave up; only the first
        // counts as an overlap.
        return results.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    // Concave shapes (meshes) go through the full contact test.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(shape));
    probe.setWorldTransform(pose);
    struct AnyContact : btCollisionWorld::ContactResultCallback {
        bool found = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet may report several points, some still apart; one that touches is enough.
            found = found || point.getDistance() <= 0;
            return 0;
        }
    } contact;
    m_dynamics->contactPairTest(const_cast<btCollisionObject*>(&volume), &probe, contact);
    return contact.found;
}

// Queries --------------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggerInteraction triggers,
                                                const RigidBody* ignoredBody) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    // The default distance is infinite, and infinity times a zero component of the direction would
    // give NaN. The cap keeps the end point finite.
    const float reach = std::min(maxDistance, 1e6f);
    const Vector3 end = origin + direction / length * reach;
    RayFilter filter(ToBullet(origin), ToBullet(end), mask, triggers == QueryTriggerInteraction::Collide,
                     ignoredBody);
    // Does not sync first: colliders are found where the last sync or step left them.
    m_dynamics->rayTest(filter.m_rayFromWorld, filter.m_rayToWorld, filter);
    if (!filter.hasHit() || !filter.hitCollider) return std::nullopt;
    RaycastHit hit;
    hit.point = FromBullet(filter.m_hitPointWorld);
    const Vector3 normal = FromBullet(filter.m_hitNormalWorld);
    // A zero normal cannot be normalised, so straight up is returned instead.
    hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : Vector3(0, 1, 0);
    // The fraction runs along the capped ray: 0.25 of a reach of 40 is a distance of 10, whatever
    // the length of the direction passed in.
    hit.distance = filter.m_closestHitFraction * reach;
    hit.collider = filter.hitCollider;
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    // A zero or negative radius becomes a tiny sphere, which makes the query a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(center, Quaternion(1, 0, 0, 0)));
    return Overlap(probe, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, LayerMask mask,
                                                QueryTriggerInteraction triggers) {
    btBoxShape shape(ToBullet(glm::max(halfExtents, Vector3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    // Callers may pass a rotation that is slightly off unit length, which would distort the pose.
    probe.setWorldTransform(ToBullet(center, glm::normalize(rotation)));
    return Overlap(probe, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionObject& probe, LayerMask mask,
                                             QueryTriggerInteraction triggers) {
    OverlapFilter filter(&probe, mask, triggers == QueryTriggerInteraction::Collide);
    // Tests the probe directly against the world without adding it, so a query leaves the
    // simulation and the recorded trigger pairs alone.
    m_dynamics->contactTest(&probe, filter);
    // A member of a local is not moved out on return by itself, so the explicit move avoids
    // copying the list.
    return std::move(filter.found);
}

} // namespace Engine
