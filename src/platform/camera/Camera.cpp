#include "platform/camera/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace Engine {

namespace {
// Enabled cameras in enabling order, so `main` needs no scene search.
std::vector<Camera*> g_enabled;
} // namespace

void Camera::OnEnable() {
    g_enabled.push_back(this);
}
void Camera::OnDisable() {
    std::erase(g_enabled, this);
}

const std::vector<Camera*>& Camera::allEnabled() {
    return g_enabled;
}

Camera* Camera::main() {
    // Several worlds may be alive at once: the main camera is the current world's.
    const World* current = World::HasCurrent() ? &World::Current() : nullptr;
    for (Camera* camera : g_enabled)
        if (camera->gameObject().CompareTag("MainCamera") && (!current || &camera->world() == current))
            return camera;
    return nullptr;
}

float Camera::aspect() const {
    const World& w = world();
    // The cast keeps the division in floating point, and a screen without height counts as square.
    return w.screenHeight() > 0 ? static_cast<float>(w.screenWidth()) / w.screenHeight() : 1.f;
}

Matrix4 Camera::viewMatrix() const {
    // The camera looks along its +z; the view space of the projection looks along -z.
    const Transform& t = transform();
    const Vector3 eye = t.position();
    // The world is left-handed (x right when looking along +z): mirror x of the right-handed view.
    const Matrix4 mirrorX = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    // The mirror stands on the left so that it acts after the view transform, on view-space x
    // alone.
    return mirrorX * glm::lookAtRH(eye, eye + t.forward(), t.up());
}

Matrix4 Camera::projectionMatrix() const {
    if (projection == Projection::Orthographic) {
        // The size is half the height: 5 at an aspect of 2 shows 10 units up and 20 across.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoRH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveRH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector4 clip = projectionMatrix() * viewMatrix() * Vector4(worldPoint, 1);
    const Vector3 ndc = Vector3(clip) / (clip.w != 0 ? clip.w : 1e-6f);
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    // Maps -1..1 to pixels, so the centre of an 800 x 600 screen is (400, 300). The z is the
    // point's local z, not the projected depth.
    return {(ndc.x * 0.5f + 0.5f) * world().screenWidth(), (ndc.y * 0.5f + 0.5f) * world().screenHeight(),
            local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector3 origin, direction;
    ScreenPointToRay(Vector2(screen), origin, direction);
    // A slanted ray has to run longer for the same depth: with 0.5 here, a screen.z of 10 moves 20
    // units along it.
    const float along = glm::dot(direction, transform().forward());
    return origin + direction * (along != 0 ? screen.z / along : 0.f);
}

void Camera::ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const {
    const Vector2 ndc{screen.x / world().screenWidth() * 2 - 1, screen.y / world().screenHeight() * 2 - 1};
    const Matrix4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
    // These projections put the near plane at z = -1 and the far plane at 1, so unprojecting both
    // ends gives two points on the ray.
    Vector4 nearPoint = inverse * Vector4(ndc, -1, 1);
    Vector4 farPoint = inverse * Vector4(ndc, 1, 1);
    // The inverse leaves a w other than 1 in perspective, so each point is divided by its own.
    const Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
    origin = a;
    direction = glm::normalize(b - a);
}

} // namespace Engine
