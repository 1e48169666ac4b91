#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/ImageEffect.h"

namespace Kestro {

// On a camera: dark lines where the depth jumps, around every silhouette.
class OutlineEffect : public Engine::ImageEffect {
public:
    static constexpr const char* kShader = "Hidden/OutlineDepth";

    Engine::Ref<Engine::Camera> m_camera;
    int m_width = 16;
    float m_depthThreshold = 1;
    float m_thresholdScale = 4;
    Engine::Color m_color = Engine::Color::Black();

    void OnCreate() override;
    void OnEnable() override;
    void OnRenderImage(Engine::Camera& camera) override;
};

} // namespace Kestro
