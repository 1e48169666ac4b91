#pragma once

#include "platform/core/SmallFunction.h"
#include "platform/tween/TweenMath.h"
#include "platform/tween/TweenState.h"

#include <vector>

namespace Engine {

// The decaying swing of a punch at eased progress t: 1 swing per unit of `vibrato` per second,
// the first one towards the punch, those past the start scaled by `elasticity`; 0 at t = 1.
float PunchOffset(float t, int vibrato, float duration, float elasticity);

// Swings a value around its start towards `punch` and back, ending exactly on the start.
template <class T> class PunchTweenState final : public TweenState {
public:
    PunchTweenState(SmallFunction<T()> getter, SmallFunction<void(T)> setter, T punch, int vibrato,
                    float elasticity)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_punch(punch), m_vibrato(vibrato),
          m_elasticity(elasticity) {}

protected:
    void CaptureValues() override { m_start = m_getter ? m_getter() : T{}; }
    void Render(int, double, double progress, bool) override {
        if (!m_setter) return;
        const float eased = EasedProgress(progress);
        if (eased >= 1.f || eased <= 0.f) {
            m_setter(m_start);
            return;
        }
        m_setter(TweenMath::Add(
            m_start, TweenMath::Scale(m_punch, PunchOffset(eased, m_vibrato, duration, m_elasticity))));
    }

private:
    SmallFunction<T()> m_getter;
    SmallFunction<void(T)> m_setter;
    T m_punch;
    T m_start{};
    int m_vibrato;
    float m_elasticity;
};

// Jitters a 3D value around its start through random points drawn from the engine's Random,
// fading out and ending exactly on the start.
class ShakeTweenState final : public TweenState {
public:
    ShakeTweenState(SmallFunction<Vector3()> getter, SmallFunction<void(Vector3)> setter, Vector3 strength,
                    int vibrato, float randomness, bool fadeOut);

protected:
    void CaptureValues() override;
    void Render(int loop, double local, double progress, bool silent) override;

private:
    SmallFunction<Vector3()> m_getter;
    SmallFunction<void(Vector3)> m_setter;
    Vector3 m_strength;
    Vector3 m_start{0};
    std::vector<Vector3> m_points;
    int m_vibrato;
    float m_randomness;
    bool m_fadeOut;
};

} // namespace Engine
