/*
 * Interpolates lenses and whole camera states, with a correction to the rotation when both ends
 * have an aim point.
 */
#include "platform/camera/CameraState.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CameraLens CameraLens::Lerp(const CameraLens& a, const CameraLens& b, float t) {
    return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t),
            Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
            Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t), Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState out{a.position + (b.position - a.position) * t,
                    glm::normalize(glm::slerp(a.rotation, b.rotation, t)),
                    CameraLens::Lerp(a.lens, b.lens, t)};
    // If only one end aims, the plain slerp stands and the result is marked as not aiming.
    if (!a.aims || !b.aims) return out;
    out.aims = true;
    out.aimPoint = a.aimPoint + (b.aimPoint - a.aimPoint) * t;
    const Vector3 toAim = out.aimPoint - out.position;
    // With the camera on the aim point there is no direction to look along.
    if (glm::length(toAim) < 1e-4f) return out;
    // Nothing at either end, fully in the middle: the blend starts and ends on the cameras' own aims.
    const float lean = std::min(1.f, 4.f * std::sin(Mathf::PI * std::clamp(t, 0.f, 1.f)));
    // The lean is about 0.63 at t = 0.05 and full from roughly 0.08 to 0.92. Passing the blended
    // up vector keeps the roll of the slerp.
    out.rotation =
        glm::normalize(glm::slerp(out.rotation, LookRotation(toAim, out.rotation * Vector3(0, 1, 0)), lean));
    return out;
}

} // namespace Engine
