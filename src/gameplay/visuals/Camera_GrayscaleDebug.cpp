/*
 * Creates the greyscale material and passes both settings to it at each render.
 */
#include "gameplay/visuals/Camera_GrayscaleDebug.h"

#include "platform/render/Material.h"

namespace Kestro {

void Camera_GrayscaleDebug::OnCreate() {
    material = Engine::Shader::CreateMaterial(kShader);
}

void Camera_GrayscaleDebug::OnRenderImage(Engine::Camera&) {
    if (!material) return;
    // The shader's parameter carries this spelling.
    material->SetFloat("_Treshold", m_threshold);
    // Above 0.5 the shader shows two tones split at the threshold instead of greys.
    material->SetFloat("_Debug", m_debug);
}

} // namespace Kestro
