/*
 * Provides scalar helpers and conversions between Euler angles, axes, directions and quaternions.
 * Angles come in and go out in degrees and are turned into radians only around the glm and
 * standard library calls.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace Mathf {
float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}
float Clamp(float value, float min, float max) {
    return std::clamp(value, min, max);
}
float Lerp(float a, float b, float t) {
    // Clamping t keeps the result between a and b; Color::Lerp does not clamp.
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float value) {
    return a == b ? 0.f : Clamp01((value - a) / (b - a));
}
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0) wrapped += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which lies outside the half-open
    // range.
    return wrapped >= 360.f ? 0.f : wrapped;
}
// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float a, float b) {
    float delta = WrapDegrees(b - a);
    return delta > 180.f ? delta - 360.f : delta;
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
} // namespace Mathf

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Quaternion yaw = glm::angleAxis(degrees.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion pitch = glm::angleAxis(degrees.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion roll = glm::angleAxis(degrees.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return yaw * pitch * roll;
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the value slightly past 1, where asin gives NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.f, 1.f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 or -90 degrees yaw and roll turn about the same axis and cannot be
        // told apart, so roll is set to 0 and yaw takes the whole turn. Yaw 50, pitch 90, roll 20
        // reads back as yaw 30, roll 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {Mathf::WrapDegrees(pitch * Mathf::Rad2Deg), Mathf::WrapDegrees(yaw * Mathf::Rad2Deg),
            Mathf::WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // When forward is parallel to up their cross product vanishes, so another axis stands in for
    // up.
    if (glm::length(r) < 1e-6f)
        r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(0, 1, 0) : Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

} // namespace Engine
