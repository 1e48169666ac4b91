/*
 * Evaluates a curve by wrapping the time into the range of the keys, finding the two keys around
 * it by binary search and blending them with a cubic Hermite polynomial. The search and the
 * wrapping rely on m_keys being sorted by time, which the constructor and AddKey maintain. The
 * factories only choose keys and tangents.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span == 0 ? 0 : (valueEnd - valueStart) / span;
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // upper_bound puts a key after those with an equal time: adding time 1 to keys at 0, 1 and 2
    // returns index 2.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    return static_cast<int>(m_keys.insert(at, key) - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0, 0});
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::MoveKey(int index, const Keyframe& key) {
    RemoveKey(index);
    AddKey(key);
}

float AnimationCurve::WrapTime(float time) const {
    const float first = m_keys.front().time;
    const float last = m_keys.back().time;
    const float span = last - first;
    if (span <= 0) return first;
    const CurveWrap mode = time < first ? preWrapMode : postWrapMode;
    if (mode == CurveWrap::Clamp || (time >= first && time <= last)) return std::clamp(time, first, last);
    // With keys from 0 to 2, time 3 loops to 1, and time -0.5 leaves a remainder of -0.5, lifted
    // to 1.5. PingPong has a period of 4, so time 3.5 folds back to 0.5.
    float offset = std::fmod(time - first, mode == CurveWrap::Loop ? span : 2 * span);
    if (offset < 0) offset += mode == CurveWrap::Loop ? span : 2 * span;
    if (mode == CurveWrap::PingPong && offset > span) offset = 2 * span - offset;
    return first + offset;
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const {
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Returning here also keeps infinity out of the sum below, where a zero weight would turn it
    // into NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (m_keys.size() == 1) return m_keys.front().value;
    time = WrapTime(time);
    // At a key's exact time the search stops past that key, so a step already shows the new value
    // there.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == m_keys.begin()) return m_keys.front().value;
    if (next == m_keys.end()) return m_keys.back().value;
    return EvaluateSegment(*(next - 1), *next, time);
}

} // namespace Engine
