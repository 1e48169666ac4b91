#pragma once

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/tween/AnimationCurve.h"

#include <array>

namespace Kestro {

// The colour between two by a curve read at the time since start scaled by `speed`.
inline Engine::Color AnimatedColor(const std::array<Engine::Color, 2>& colors,
                                   const Engine::AnimationCurve& curve, float speed) {
    return Engine::Color::Lerp(colors[0], colors[1],
                               curve.Evaluate(static_cast<float>(Engine::Time::time()) * speed));
}

} // namespace Kestro
