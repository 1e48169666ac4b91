#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Mesh.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class RigidBody;
class PhysicsWorld;

// A collision shape on a game object. Solid colliders under a RigidBody (on its object or a
// descendant) join that body; the others are static. A trigger takes part in no contact and reports
// overlaps instead. A disabled collider, or one on an inactive object, takes part in nothing.
class Collider : public Component, private TransformWatcher {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    const Vector3& center() const { return m_center; }
    void setCenter(const Vector3& center);
    const PhysicsMaterial& material() const { return m_material; }
    void setMaterial(const PhysicsMaterial& material);

    // World axis-aligned bounds; empty when the collider is disabled or its object inactive.
    Bounds bounds() const;
    // The body this collider moves with, or null for a static collider.
    RigidBody* attachedRigidbody() const;

    // Pose of the shape: the object's world position and rotation, then the scaled centre.
    Vector3 shapePosition() const;
    Quaternion shapeRotation() const;

protected:
    // Builds the shape for the given world scale; null for a collider without a contact shape.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // False for a shape that turning about the object's origin leaves as it was (a centred sphere).
    virtual bool TurnsWithItsObject() const { return true; }
    // Subclasses call this when a dimension changes.
    void MarkShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    // How the physics world currently holds this collider.
    enum class Binding { None, Static, BodyChild, Trigger };
    void OnTransformMoved(bool reparented) override;

    bool m_isTrigger = false;
    Vector3 m_center{0, 0, 0};
    PhysicsMaterial m_material;

    PhysicsWorld* m_physics = nullptr;
    Binding m_binding = Binding::None;
    RigidBody* m_owner = nullptr;
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object; // own object of a static collider or a trigger
    Vector3 m_builtScale{0, 0, 0};
    Matrix4 m_lastPose{0}; // world matrix (static, trigger) or matrix relative to the body
    bool m_shapeDirty = true;
    bool m_moveQueued = false; // on the physics world's list of what moved since its last sync
    bool m_ownerStale = true;  // moved to another parent since its owning body was last looked up
};

} // namespace Engine
