#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace Engine {

// Told when a transform's world pose may have changed, so a service keeps in step with what moved
// instead of looking at everything each step.
class TransformWatcher {
public:
    // `reparented`: the transform or an ancestor changed parent.
    virtual void OnTransformMoved(bool reparented) = 0;

protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale of a game object, local to its parent, with the world pose derived.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local pose.
    const Vector3& localPosition() const { return m_localPosition; }
    const Quaternion& localRotation() const { return m_localRotation; }
    const Vector3& localScale() const { return m_localScale; }
    void setLocalPosition(const Vector3& position);
    void setLocalRotation(const Quaternion& rotation);
    void setLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return QuaternionToEuler(m_localRotation); }
    void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(EulerToQuaternion(degrees)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(const Vector3& position);
    void setRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void setEulerAngles(const Vector3& degrees) { setRotation(EulerToQuaternion(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void setForward(const Vector3& direction) { setRotation(LookRotation(direction, Vector3(0, 1, 0))); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    void Translate(const Vector3& offset, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& up = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return m_children.size(); }
    Transform* GetChild(std::size_t index) const { return m_children.at(index); }
    const std::vector<Transform*>& children() const { return m_children; }
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // A watcher is told of every move of this transform until it is removed (before it is destroyed).
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

protected:
    // Called after this transform's world pose may have changed (its own or an ancestor's).
    virtual void OnTransformChanged() {}
    // Called on a transform after its list of children changed.
    virtual void OnChildrenChanged() {}
    // Lets a replacing transform (a UI rectangle) take over this one's place in the hierarchy.
    void AdoptFrom(Transform& previous);

private:
    friend class GameObject;
    friend class World;
    void MarkWorldDirty(bool reparented = false);
    void DetachFromParent();

    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::vector<TransformWatcher*> m_watchers;
    mutable Matrix4 m_localToWorld{1};
    mutable bool m_worldDirty = true;
    mutable Quaternion m_worldRotation{1, 0, 0, 0}; // physics and the game read it many times a step
    mutable bool m_rotationDirty = true;
};

} // namespace Engine
