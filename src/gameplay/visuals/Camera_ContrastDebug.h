#pragma once

#include "platform/core/Math.h"
#include "platform/render/ImageEffect.h"

namespace Kestro {

// On a camera: marks where neighbouring pixels differ by more than a threshold, to check readability.
class Camera_ContrastDebug : public Engine::ImageEffect {
public:
    static constexpr const char* kShader = "Hidden/ContrastDebugger";

    float m_threshold = 0.1f;
    int m_width = 1;
    Engine::Color m_color = Engine::Color(1, 0, 1, 1);

    void OnCreate() override;
    void OnRenderImage(Engine::Camera& camera) override;
};

} // namespace Kestro
