#include "platform/camera/CameraState.h"

namespace Engine {

CameraLens CameraLens::Lerp(const CameraLens& a, const CameraLens& b, float t) {
    return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t),
            Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
            Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t), Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::normalize(glm::slerp(a.rotation, b.rotation, t)),
            CameraLens::Lerp(a.lens, b.lens, t)};
}

} // namespace Engine
