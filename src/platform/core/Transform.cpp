/*
 * Keeps each transform's local pose and derives the world pose from it on demand. The local
 * setters store a value and call MarkWorldDirty, which flags the cached world matrix and rotation
 * of the whole subtree; the next read goes up through the parents and recomputes what is flagged.
 * World setters convert into the parent's space and go through the local ones. Parent pointers and
 * child lists mirror each other, so a change to the hierarchy has to update both sides.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Transform::~Transform() {
    DetachFromParent();
    for (Transform* child : m_children)
        child->m_parent = nullptr;
}

void Transform::setLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::setLocalRotation(const Quaternion& rotation) {
    // Normalizing keeps rounding errors from adding up over repeated turns and stretching the
    // matrix.
    m_localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::setLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkWorldDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (m_worldDirty) {
        // Scale applies first, then rotation, then translation: with scale 2, no turn and position
        // (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
        Matrix4 local = glm::translate(Matrix4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                        glm::scale(Matrix4(1), m_localScale);
        m_localToWorld = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_localToWorld;
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

// Composed from quaternions rather than read out of the matrix, so scale cannot distort it. It
// needs its own flag because reading the matrix does not refresh it.
Quaternion Transform::rotation() const {
    if (m_rotationDirty) {
        m_worldRotation = m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
        m_rotationDirty = false;
    }
    return m_worldRotation;
}

// Multiplies axis by axis and ignores rotation between levels, so it is only approximate below a
// turned child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::setPosition(const Vector3& position) {
    setLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::setRotation(const Quaternion& rotation) {
    setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    setRotation(rotation);
    setPosition(position);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1));
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? offset : rotation() * offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion delta = EulerToQuaternion(eulerDegrees);
    if (inWorldSpace)
        setRotation(delta * rotation());
    else
        setLocalRotation(m_localRotation * delta);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    setRotation(LookRotation(worldPoint - position(), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A transform placed under itself or a descendant would close a loop, and the walks up the
    // parents would not end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose and the activity depend on the old parent, so they are read before detaching.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    DetachFromParent();
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        parent->OnChildrenChanged();
    }
    if (worldPositionStays) {
        m_localRotation =
            parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRotation) : worldRotation;
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        // Divides by the size and puts the sign back: world scale 6 under a parent scale of -2
        // gives 6 / 2 * -1 = -3. A parent scale of 0 gives 0 instead of a division by zero.
        m_localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-9f)) * glm::sign(parentScale);
        m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    }
    MarkWorldDirty(true);
    gameObject().OnHierarchyActivityMaybeChanged(wasActive);
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : m_children)
        if (child->gameObject().name() == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C leaves
    // B, C and gives B, C, A. Larger values also mean last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    m_parent->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    if (std::find(m_watchers.begin(), m_watchers.end(), &watcher) == m_watchers.end())
        m_watchers.push_back(&watcher);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    std::erase(m_watchers, &watcher);
}

// Replaces the pointer in the parent's list in place, which keeps the sibling index. The previous
// transform ends with no parent, children or watchers, so its destructor cannot unlink what was
// taken over.
void Transform::AdoptFrom(Transform& previous) {
    m_localPosition = previous.m_localPosition;
    m_localRotation = previous.m_localRotation;
    m_localScale = previous.m_localScale;
    m_parent = previous.m_parent;
    m_children = std::move(previous.m_children);
    previous.m_children.clear();
    m_watchers = std::move(previous.m_watchers);
    previous.m_watchers.clear();
    if (m_parent) std::replace(m_parent->m_children.begin(), m_parent->m_children.end(), &previous, this);
    previous.m_parent = nullptr;
    for (Transform* child : m_children)
        child->m_parent = this;
    MarkWorldDirty();
}

// Flags are set before anyone is told, so a watcher that reads the pose gets the new one. Watchers
// must not be added or removed on this transform from OnTransformMoved, as the loop walks the live
// list.
void Transform::MarkWorldDirty(bool reparented) {
    m_worldDirty = true;
    m_rotationDirty = true;
    for (Transform* child : m_children)
        child->MarkWorldDirty(reparented);
    for (TransformWatcher* watcher : m_watchers)
        watcher->OnTransformMoved(reparented);
    OnTransformChanged();
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    std::erase(m_parent->m_children, this);
    m_parent->OnChildrenChanged();
    m_parent = nullptr;
}

} // namespace Engine
