/*
 * Computes the swinging offset of a punch and plays a shake as straight moves between random
 * offsets. CaptureValues() draws the offsets once and Render() only interpolates them, so the same
 * progress gives the same position until the next capture.
 */
#include "platform/tween/OscillationTweenStates.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// With vibrato 10 and duration 0.5 there are 5 half swings. At t = 0.1 the sine is 1 and the
// result 0.9; at t = 0.3 it is -1, which elasticity 0.5 turns into -0.35.
float PunchOffset(float t, int vibrato, float duration, float elasticity) {
    const int halfSwings = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    const float swing = std::sin(Mathf::PI * static_cast<float>(halfSwings) * t);
    const float shaped = swing >= 0 ? swing : swing * std::clamp(elasticity, 0.f, 1.f);
    return (1 - t) * shaped;
}

ShakeTweenState::ShakeTweenState(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter,
                                 Vector3 strength, int vibrato, float randomness, bool fadeOut)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_strength(strength), m_vibrato(vibrato),
      m_randomness(std::clamp(randomness, 0.f, 180.f)), m_fadeOut(fadeOut) {
    m_points.reserve(static_cast<std::size_t>(std::max(2, vibrato * 4)));
}

void ShakeTweenState::CaptureValues() {
    m_start = m_getter ? m_getter() : Vector3(0);
    // Vibrato 10 over 0.5 seconds gives 5 points: 4 random ones, faded by 1, 0.8, 0.6 and 0.4, and
    // a final zero that leads back to the start.
    const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(m_vibrato) * duration)));
    m_points.clear();
    Vector3 direction = Random::onUnitSphere();
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            // Each new point turns away from the previous one, by up to `randomness` degrees off a reversal.
            const Vector3 axis =
                glm::normalize(glm::cross(direction, Random::onUnitSphere()) + Vector3(1e-6f));
            const float turn = 180.f + Random::Range(-m_randomness, m_randomness);
            direction = glm::normalize(AngleAxis(turn, axis) * direction);
        }
        const float fade = m_fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count) : 1.f;
        // Strength scales a copy for each axis; `direction` stays a unit vector for the next turn.
        m_points.push_back(direction * m_strength * fade);
    }
    m_points.push_back(Vector3(0));
}

void ShakeTweenState::Render(int, double, double progress, bool) {
    if (!m_setter) return;
    const float eased = EasedProgress(progress);
    if (eased >= 1.f || eased <= 0.f || m_points.empty()) {
        m_setter(m_start);
        return;
    }
    const float position = eased * static_cast<float>(m_points.size());
    // Rounding can lift `position` to the point count when `eased` is just below 1, hence the min.
    // With 5 points, eased 0.5 gives position 2.5: halfway from point 1 to point 2.
    const std::size_t index = std::min(m_points.size() - 1, static_cast<std::size_t>(position));
    const Vector3 from = index == 0 ? Vector3(0) : m_points[index - 1];
    const float blend = position - static_cast<float>(index);
    m_setter(m_start + from + (m_points[index] - from) * blend);
}

} // namespace Engine
