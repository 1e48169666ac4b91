#pragma once

#include "platform/core/Math.h"
#include "platform/core/SmallFunction.h"
#include "platform/tween/TweenState.h"

namespace Engine {

enum class RotateMode {
    Fast,         // the shortest way on each axis
    FastBeyond360 // the full difference, so 0 to 720 turns twice
};

using QuaternionGetter = SmallFunction<Quaternion()>;
using QuaternionSetter = SmallFunction<void(Quaternion)>;

// A rotation through Euler angles in degrees; loops of the Incremental kind keep turning.
class EulerRotationTweenState final : public TweenState {
public:
    EulerRotationTweenState(QuaternionGetter getter, QuaternionSetter setter, Vector3 endEuler,
                            RotateMode mode);
    void ApplyFrom() override;

protected:
    void CaptureValues() override;
    void Render(int loop, double local, double progress, bool silent) override;

private:
    Vector3 ChangeTowards(const Vector3& from, const Vector3& to) const;

    QuaternionGetter m_getter;
    QuaternionSetter m_setter;
    Vector3 m_endInput;
    Vector3 m_start{0}, m_change{0};
    Quaternion m_startRotation{1, 0, 0, 0}, m_endRotation{1, 0, 0, 0};
    RotateMode m_mode;
    bool m_fromApplied = false;
};

// A rotation by spherical interpolation, the shortest way between two orientations.
class QuaternionTweenState final : public TweenState {
public:
    QuaternionTweenState(QuaternionGetter getter, QuaternionSetter setter, Quaternion end);

protected:
    void CaptureValues() override;
    void Render(int loop, double local, double progress, bool silent) override;

private:
    QuaternionGetter m_getter;
    QuaternionSetter m_setter;
    Quaternion m_endInput, m_start{1, 0, 0, 0}, m_end{1, 0, 0, 0};
};

} // namespace Engine
