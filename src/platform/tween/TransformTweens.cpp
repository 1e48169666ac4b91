/*
 * Builds tweens for a transform's position, rotation and scale by giving the generic To, Rotate,
 * Punch and Shake a getter and a setter that hold a raw pointer to it. Each chain ends in
 * SetTarget, which ties the tween to the transform's life, so that a gone transform is noticed
 * before the setter runs. Single-axis tweens share one helper that rewrites a component of the
 * whole vector. Rotation punches and shakes go through a small offset type, because they swing
 * around a stored base rather than the live rotation.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/core/Transform.h"

#include <memory>

namespace Engine::Tweens {

namespace {

// A tween of one axis of a vector property, the other axes read fresh on every write.
template <class Get, class Set>
Tween Axis(Transform& transform, int axis, float end, float duration, Get get, Set set) {
    // The closures outlive this call and hold only this pointer, which keeps nothing alive.
    // Leaving out SetTarget below would let the setter write through it after the transform is
    // destroyed.
    Transform* t = &transform;
    return To([t, axis, get] { return get(*t)[axis]; },
              [t, axis, get, set](float value) {
                  // Tweens on different axes can run side by side because of this read: with the
                  // position at (1, 2, 3), axis 1 and value 5, it writes (1, 5, 3) and keeps
                  // whatever another tween has just put in x or z.
                  Vector3 v = get(*t);
                  v[axis] = value;
                  set(*t, v);
              },
              end, duration)
        .SetTarget(transform);
}

// These wrappers turn member calls into plain functions with matching signatures, so position,
// local position and scale all fit Axis as its get and set arguments.
Vector3 WorldPosition(const Transform& t) {
    return t.position();
}
void SetWorldPosition(Transform& t, Vector3 v) {
    t.setPosition(v);
}
Vector3 LocalPosition(const Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, Vector3 v) {
    t.setLocalPosition(v);
}
Vector3 LocalScale(const Transform& t) {
    return t.localScale();
}
void SetLocalScale(Transform& t, Vector3 v) {
    t.setLocalScale(v);
}

} // namespace

// Unlike the axis versions, every write sets the whole vector, so a MoveX running on the same
// transform competes for x and the later write of the frame wins.
Tween Move(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, end, duration)
        .SetTarget(transform);
}
// The second argument is the component index: 0 for x, 1 for y, 2 for z. Separate calls may use
// different durations and eases on each axis.
Tween MoveX(Transform& transform, float end, float duration) {
    return Axis(transform, 0, end, duration, WorldPosition, SetWorldPosition);
}
Tween MoveY(Transform& transform, float end, float duration) {
    return Axis(transform, 1, end, duration, WorldPosition, SetWorldPosition);
}
Tween MoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, 2, end, duration, WorldPosition, SetWorldPosition);
}

Tween LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, end, duration)
        .SetTarget(transform);
}
Tween LocalMoveX(Transform& transform, float end, float duration) {
    return Axis(transform, 0, end, duration, LocalPosition, SetLocalPosition);
}
Tween LocalMoveY(Transform& transform, float end, float duration) {
    return Axis(transform, 1, end, duration, LocalPosition, SetLocalPosition);
}
Tween LocalMoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, 2, end, duration, LocalPosition, SetLocalPosition);
}

// The inner call picks the overload that takes a getter and a setter; the Euler end and the mode
// go to it unchanged, while the property itself is read and written as a quaternion.
Tween Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Rotate([t] { return t->rotation(); }, [t](Quaternion q) { t->setRotation(q); }, endEuler, duration,
                  mode)
        .SetTarget(transform);
}

Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Rotate([t] { return t->localRotation(); }, [t](Quaternion q) { t->setLocalRotation(q); }, endEuler,
                  duration, mode)
        .SetTarget(transform);
}

// Getter, setter and end are all quaternions here, so no Euler angles or RotateMode are involved.
Tween RotateQuaternion(Transform& transform, Quaternion end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->rotation(); }, [t](Quaternion q) { t->setRotation(q); }, end, duration)
        .SetTarget(transform);
}

Tween LocalRotateQuaternion(Transform& transform, Quaternion end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->localRotation(); }, [t](Quaternion q) { t->setLocalRotation(q); }, end,
              duration)
        .SetTarget(transform);
}

Tween Scale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return To([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, end, duration)
        .SetTarget(transform);
}
// Building the Vector3 selects the overload above; passing the float on would make this function
// call itself. An end of 2 becomes (2, 2, 2).
Tween Scale(Transform& transform, float uniformEnd, float duration) {
    return Scale(transform, Vector3(uniformEnd), duration);
}
Tween ScaleX(Transform& transform, float end, float duration) {
    return Axis(transform, 0, end, duration, LocalScale, SetLocalScale);
}
Tween ScaleY(Transform& transform, float end, float duration) {
    return Axis(transform, 1, end, duration, LocalScale, SetLocalScale);
}
Tween ScaleZ(Transform& transform, float end, float duration) {
    return Axis(transform, 2, end, duration, LocalScale, SetLocalScale);
}

// The offset is applied in local space, so the swing stays relative to the parent even if the
// parent moves meanwhile.
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, punch,
                 duration, vibrato, elasticity)
        .SetTarget(transform);
}

Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, punch, duration,
                 vibrato, elasticity)
        .SetTarget(transform);
}

namespace {
// Rotation punches and shakes swing an Euler offset applied on top of the rotation found at the start,
// so they end on exactly that rotation.
struct RotationOffset {
    Transform* transform;
    // Shared because the getter and the setter each capture their own copy of this struct: what
    // Begin stores through one copy must be seen by Apply in the other. A plain member would leave
    // the setter with the initial value.
    std::shared_ptr<Quaternion> base = MakePooledShared<Quaternion>(1, 0, 0, 0);
    // Serves as the getter, with a side effect: it records the current rotation as the base and
    // reports a zero offset as the start value. It has to run before Apply, and running it again
    // moves the base.
    Vector3 Begin() const {
        *base = transform->localRotation();
        return Vector3(0);
    }
    // Each write starts from the stored base, so rounding errors don't pile up from frame to
    // frame, and an offset of zero degrees gives the base back. With the offset on the right, it
    // turns about the object's own axes.
    void Apply(Vector3 degrees) const { transform->setLocalRotation(*base * EulerToQuaternion(degrees)); }
};
} // namespace

Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Only the pointer is given, so base gets its default initializer and every call has a
    // separate base.
    RotationOffset offset{&transform};
    return Punch([offset] { return offset.Begin(); }, [offset](Vector3 v) { offset.Apply(v); }, punch,
                 duration, vibrato, elasticity)
        .SetTarget(transform);
}

Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* t = &transform;
    return Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, duration,
                 strength, vibrato, randomness, fadeOut)
        .SetTarget(transform);
}

Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    // Works as in PunchRotation: the shake sees a value that starts at zero degrees, and the
    // setter adds it to the recorded base.
    RotationOffset offset{&transform};
    return Shake([offset] { return offset.Begin(); }, [offset](Vector3 v) { offset.Apply(v); }, duration,
                 strength, vibrato, randomness, fadeOut)
        .SetTarget(transform);
}

Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    Transform* t = &transform;
    return Shake([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, duration, strength,
                 vibrato, randomness, fadeOut)
        .SetTarget(transform);
}

} // namespace Engine::Tweens
