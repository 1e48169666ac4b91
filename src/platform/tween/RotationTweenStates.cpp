/*
 * Drives rotations in two ways: through Euler angles, where the change may exceed a full turn, or
 * by slerp between two quaternions. CaptureValues fixes the start and end, and Render writes the
 * interpolated rotation through the setter. For the Euler tween, ApplyFrom may fix them first,
 * with the current rotation as the end.
 */
#include "platform/tween/RotationTweenStates.h"

namespace Engine {

EulerRotationTweenState::EulerRotationTweenState(QuaternionGetter getter, QuaternionSetter setter,
                                                 Vector3 endEuler, RotateMode mode)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_endInput(endEuler), m_mode(mode) {}

Vector3 EulerRotationTweenState::ChangeTowards(const Vector3& from, const Vector3& to) const {
    if (m_mode == RotateMode::FastBeyond360) return to - from;
    // From 350 to 10 this gives +20, where the plain difference is -340.
    return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
            Mathf::DeltaAngle(from.z, to.z)};
}

void EulerRotationTweenState::CaptureValues() {
    // ApplyFrom has already moved the target to the start value; reading it again would lose the
    // rotation to return to.
    if (m_fromApplied) return;
    m_startRotation = m_getter ? m_getter() : Quaternion(1, 0, 0, 0);
    m_start = QuaternionToEuler(m_startRotation);
    // A relative change is used unshortened, so 720 means two turns even in Fast mode.
    m_change = relative ? m_endInput : ChangeTowards(m_start, m_endInput);
    m_endRotation = EulerToQuaternion(m_start + m_change);
}

void EulerRotationTweenState::ApplyFrom() {
    if (m_captured) return;
    const Quaternion current = m_getter ? m_getter() : Quaternion(1, 0, 0, 0);
    const Vector3 currentEuler = QuaternionToEuler(current);
    m_start = relative ? currentEuler + m_endInput : m_endInput;
    m_change = ChangeTowards(m_start, currentEuler);
    m_startRotation = EulerToQuaternion(m_start);
    m_endRotation = current;
    m_captured = true;
    m_fromApplied = true;
    if (m_setter) m_setter(m_startRotation);
}

void EulerRotationTweenState::Render(int loop, double, double progress, bool) {
    if (!m_setter) return;
    const float eased = EasedProgress(progress);
    if (loopType == LoopType::Incremental) {
        // With a change of 90 degrees, loop 2 at eased 0.5 adds 225 to the start.
        m_setter(EulerToQuaternion(m_start + m_change * (static_cast<float>(loop) + eased)));
        return;
    }
    if (eased == 1.f)
        m_setter(m_endRotation);
    else if (eased == 0.f)
        m_setter(m_startRotation);
    else
        m_setter(EulerToQuaternion(m_start + m_change * eased));
}

QuaternionTweenState::QuaternionTweenState(QuaternionGetter getter, QuaternionSetter setter, Quaternion end)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_endInput(end) {}

void QuaternionTweenState::CaptureValues() {
    m_start = m_getter ? m_getter() : Quaternion(1, 0, 0, 0);
    // Multiplying on the right applies the offset in the start rotation's own axes.
    m_end = relative ? m_start * m_endInput : m_endInput;
}

void QuaternionTweenState::Render(int, double, double progress, bool) {
    if (!m_setter) return;
    const float eased = EasedProgress(progress);
    if (eased == 1.f)
        m_setter(m_end);
    else if (eased == 0.f)
        m_setter(m_start);
    else
        m_setter(glm::normalize(glm::slerp(m_start, m_end, eased)));
}

} // namespace Engine
