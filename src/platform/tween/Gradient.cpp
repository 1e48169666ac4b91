/*
 * Samples a colour gradient from two independent key lists, one for colour and one for alpha.
 * SetKeys clamps the key times to 0..1 and sorts them, which the scan in Segment relies on.
 * Evaluate clamps the time, reads each list through Segment and puts the alpha into the colour.
 */
#include "platform/tween/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Key> void SortByTime(std::vector<Key>& keys) {
    for (Key& key : keys)
        key.time = std::clamp(key.time, 0.f, 1.f);
    // Stable, so keys that clamping moves to the same time, such as 1.2 and 1.5, keep their given
    // order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the first key at or after `time`, and the blend factor from the key before it.
template <class Key> std::size_t Segment(const std::vector<Key>& keys, float time, float& blend) {
    std::size_t next = 0;
    while (next < keys.size() && keys[next].time < time)
        ++next;
    blend = 0;
    // Zero or keys.size() means there is no pair to blend, and callers test both before reading
    // next - 1. For keys at 0.2 and 0.6, time 0.3 gives next = 1 and a blend of 0.25.
    if (next == 0 || next == keys.size()) return next;
    const float span = keys[next].time - keys[next - 1].time;
    blend = span > 0 ? (time - keys[next - 1].time) / span : 1;
    return next;
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(const Color& start, const Color& end) {
    return Gradient({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
    SortByTime(m_colorKeys);
    SortByTime(m_alphaKeys);
}

Color Gradient::EvaluateColor(float time) const {
    if (m_colorKeys.empty()) return Color::White();
    float blend;
    const std::size_t next = Segment(m_colorKeys, time, blend);
    if (next == 0) return m_colorKeys.front().color;
    if (next == m_colorKeys.size()) return m_colorKeys.back().color;
    // With keys at 0.5 and 1, time 0.5 still shows the first and 0.51 the second.
    if (mode == GradientMode::Fixed) return m_colorKeys[next].color;
    return Color::Lerp(m_colorKeys[next - 1].color, m_colorKeys[next].color, blend);
}

float Gradient::EvaluateAlpha(float time) const {
    if (m_alphaKeys.empty()) return 1;
    float blend;
    const std::size_t next = Segment(m_alphaKeys, time, blend);
    if (next == 0) return m_alphaKeys.front().alpha;
    if (next == m_alphaKeys.size()) return m_alphaKeys.back().alpha;
    if (mode == GradientMode::Fixed) return m_alphaKeys[next].alpha;
    return m_alphaKeys[next - 1].alpha + (m_alphaKeys[next].alpha - m_alphaKeys[next - 1].alpha) * blend;
}

Color Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.f, 1.f);
    return EvaluateColor(time).WithAlpha(EvaluateAlpha(time));
}

} // namespace Engine
