/*
 * Creates the outline material once, requests depth and normals from the camera, and refills the
 * material's parameters for each rendered image, so changed fields or a resized screen show at
 * once.
 */
#include "gameplay/visuals/OutlineEffect.h"

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/render/Material.h"

namespace Kestro {

void OutlineEffect::OnCreate() {
    material = Engine::Shader::CreateMaterial(kShader);
}

void OutlineEffect::OnEnable() {
    // Or-ed in, so that modes already requested by other effects stay on.
    if (Engine::Camera* camera = m_camera.get()) camera->depthTextureMode |= Engine::Camera::DepthNormals;
}

void OutlineEffect::OnRenderImage(Engine::Camera&) {
    if (!material) return;
    material->SetFloat("_Width", static_cast<float>(m_width));
    material->SetFloat("_DepthThreshold", m_depthThreshold);
    material->SetFloat("_ThresholdScale", m_thresholdScale);
    material->SetColor("_Color", m_color);
    material->SetVector("_ScreenRes", Engine::Vector4(static_cast<float>(Engine::Screen::width()),
                                                      static_cast<float>(Engine::Screen::height()), 0, 0));
    // The inverse projection takes clip-space positions back to view space.
    if (Engine::Camera* camera = m_camera.get())
        material->SetMatrix("_ClipToView", glm::inverse(camera->projectionMatrix()));
}

} // namespace Kestro
