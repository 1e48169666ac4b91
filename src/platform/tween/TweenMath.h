#pragma once

#include "platform/core/Math.h"

namespace Engine::TweenMath {

// The arithmetic a value tween needs, for floats, glm vectors and colours alike.
template <class T> T Add(const T& a, const T& b) {
    return a + b;
}
template <class T> T Subtract(const T& a, const T& b) {
    return a - b;
}
template <class T> T Scale(const T& a, float s) {
    return a * s;
}

template <> inline Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <> inline Color Subtract(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <> inline Color Scale(const Color& a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

} // namespace Engine::TweenMath
