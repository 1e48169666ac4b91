#pragma once

#include "core/ThemeProfile.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <memory>

namespace Engine {
class Camera;
class Material;
class PostProcessLayer;
class PostProcessVolume;
} // namespace Engine

namespace Kestro::Helpers {

// On the main camera: a flat sky picture that turns with the camera (and may scroll like a
// waterfall), the depth pass, and the post-processing switch of the configuration.
class KestroCamera : public Engine::Component {
public:
    Engine::Ref<Engine::PostProcessVolume> m_postProcessingVolume;
    Engine::Ref<Engine::PostProcessLayer> m_postProcessingLayer;
    bool m_renderDepth = true;
    bool m_offsetSkyboxTexture = false;
    bool m_waterfall = false;
    float m_waterfallSpeed = 0;

    float XOffset() const { return m_xOffset; }
    void setXOffset(float value);
    float YOffset() const { return m_yOffset; }
    void setYOffset(float value);
    Engine::Material* skyboxMaterial() const { return m_skyboxMaterial.get(); }
    Engine::Vector2 skyboxTextureTiling() const { return m_skyboxTextureTiling; }

    // The handler of the theme set-up: a fresh private copy of the new sky.
    void InitKestroCamera(const ThemeProfile& theme);
    void SetCameraOffset();
    void SetCameraDepth();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void TakeSkyboxCopy();

    std::shared_ptr<Engine::Material> m_skyboxMaterial;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Vector2 m_skyboxTextureTiling{1, 1};
    float m_xOffset = 0;
    float m_yOffset = 0;
    Engine::Subscription m_setupTheme;
};

} // namespace Kestro::Helpers
