#pragma once

#include <vector>

namespace Engine {

// One key of a curve: where it passes and how steeply it leaves and arrives (value per unit of time).
// An infinite tangent holds the value flat until the next key, like a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// What a curve reads before its first key or after its last one.
enum class CurveWrap { Clamp, Loop, PingPong };

// An authored curve: cubic Hermite segments between keys, as a curve editor draws them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two points, and a smooth S between them (flat at both ends).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Keeps the keys sorted by time; returns the index of the new key.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    void RemoveKey(int index);
    void MoveKey(int index, const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }

    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

private:
    float WrapTime(float time) const;
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const;

    std::vector<Keyframe> m_keys;
};

} // namespace Engine
