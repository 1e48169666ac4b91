#pragma once

#include "platform/render/ImageEffect.h"

namespace Kestro {

// On a camera: the picture in grey, to check that the game still reads without colour.
class Camera_GrayscaleDebug : public Engine::ImageEffect {
public:
    static constexpr const char* kShader = "Hidden/GrayscaleDebugger";

    float m_threshold = 0.5f;
    float m_debug = 0;

    void OnCreate() override;
    void OnRenderImage(Engine::Camera& camera) override;
};

} // namespace Kestro
