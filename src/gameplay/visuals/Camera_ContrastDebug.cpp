/*
 * Creates the contrast material once and refreshes its parameters at every render, so changed
 * fields or a resized screen take effect.
 */
#include "gameplay/visuals/Camera_ContrastDebug.h"

#include "platform/core/Screen.h"
#include "platform/render/Material.h"

namespace Kestro {

void Camera_ContrastDebug::OnCreate() {
    material = Engine::Shader::CreateMaterial(kShader);
}

void Camera_ContrastDebug::OnRenderImage(Engine::Camera&) {
    if (!material) return;
    material->SetFloat("_Width", static_cast<float>(m_width));
    material->SetFloat("_Threshold", m_threshold);
    // The shader divides by this resolution to turn a width in pixels into a texture offset.
    material->SetVector("_ScreenRes", Engine::Vector4(static_cast<float>(Engine::Screen::width()),
                                                      static_cast<float>(Engine::Screen::height()), 0, 0));
    material->SetColor("_Color", m_color);
}

} // namespace Kestro
