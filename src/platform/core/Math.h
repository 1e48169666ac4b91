#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Colours are linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color FromHex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
    }
    bool operator==(const Color&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
float Clamp01(float value);
float Clamp(float value, float min, float max);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
// Smallest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
} // namespace Mathf

// Euler angles in degrees: roll about z, then pitch about x, then yaw about y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Read back in [0, 360) on each axis.
Vector3 QuaternionToEuler(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// A rotation whose forward (+z) points along `forward`, with `up` kept as close as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});

} // namespace Engine
