/*
 * Converts vectors, quaternions and poses between the engine and Bullet by copying components,
 * with no change of axes or units.
 */
#pragma once

#include "platform/core/Math.h"

#include <LinearMath/btTransform.h>

namespace Engine {

// Conversions between the engine's glm types and Bullet's; engine-internal.
inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    // The orders differ: this constructor takes w first, while Bullet's quaternion takes it last.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace Engine
