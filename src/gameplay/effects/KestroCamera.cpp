/*
 * Turns a flat sky picture with the camera by writing texture offsets into a private copy of the
 * current skybox. The copy is taken on enable and again on each theme set-up, and the update then
 * derives the offsets from the camera's angles and field of view. The depth texture flag is
 * refreshed at the same two moments; post-processing is switched at start.
 */
#include "gameplay/effects/KestroCamera.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "gameplay/effects/ThemeManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"

#include <cmath>

namespace Kestro::Helpers {

namespace {
constexpr float kDegToRad = 0.017453292f;
// 2 * 180 / pi: turns a half angle in radians into a full angle in degrees.
constexpr float kTwiceRadToDeg = 114.59156f;
} // namespace

void KestroCamera::OnCreate() {
    m_camera = GetComponent<Engine::Camera>();
    m_setupTheme = ThemeManager::onSetupTheme.In(world()).Add(
        [this](const ThemeProfile& theme) { InitKestroCamera(theme); });
}

void KestroCamera::OnStart() {
    // Without an application, post-processing is switched off.
    const bool on =
        ApplicationManager::isInitialized() && ApplicationManager::config().application.enablePostProcessing;
    if (Engine::PostProcessVolume* volume = m_postProcessingVolume.get()) volume->setEnabled(on);
    if (Engine::PostProcessLayer* layer = m_postProcessingLayer.get()) layer->setEnabled(on);
}

void KestroCamera::OnEnable() {
    SetCameraDepth();
    TakeSkyboxCopy();
}

void KestroCamera::InitKestroCamera(const ThemeProfile&) {
    SetCameraDepth();
    TakeSkyboxCopy();
}

void KestroCamera::SetCameraDepth() {
    Engine::Camera* camera = m_camera.get();
    if (!camera) return;
    // Touches the depth bit alone, so other modes set on the camera stay.
    if (m_renderDepth)
        camera->depthTextureMode |= Engine::Camera::Depth;
    else
        camera->depthTextureMode &= ~static_cast<unsigned>(Engine::Camera::Depth);
}

void KestroCamera::TakeSkyboxCopy() {
    if (!m_offsetSkyboxTexture) return;
    m_camera = GetComponent<Engine::Camera>();
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    // A theme without a sky leaves nothing to turn; the camera then clears to its colour.
    if (!settings.skybox) {
        m_skyboxMaterial.reset();
        return;
    }
    // A copy, because the offsets written during updates would otherwise land in the material that
    // ThemeManager keeps for reuse.
    m_skyboxMaterial = std::make_shared<Engine::Material>(*settings.skybox);
    if (m_skyboxMaterial->HasVector("_Tiling")) {
        const Engine::Vector4 tiling = m_skyboxMaterial->GetVector("_Tiling");
        m_skyboxTextureTiling = {tiling.x, tiling.y};
    }
    settings.skybox = m_skyboxMaterial;
}

void KestroCamera::OnUpdate() {
    Engine::Camera* camera = m_camera.get();
    if (!m_offsetSkyboxTexture || !camera || !m_skyboxMaterial) return;
    float pitch = transform().localEulerAngles().x;
    // Angles above 180 become negative, so 350 reads as -10 and the sky does not jump as the
    // camera passes level.
    if (pitch > 180) pitch -= 360;
    const float vertical = camera->fieldOfView;
    // Horizontal field of view from the vertical one: 60 degrees at aspect 16:9 gives about 91.5.
    const float horizontal =
        std::atan(std::tan(vertical * kDegToRad * 0.5f) * camera->aspect()) * kTwiceRadToDeg;
    // One full view width of yaw moves the picture by one tiling: 45.75 degrees of 91.5 at tiling
    // 1 gives 0.5.
    setXOffset(transform().eulerAngles().y * m_skyboxTextureTiling.x / horizontal);
    setYOffset(-(pitch * m_skyboxTextureTiling.y) / vertical);
    if (m_waterfall) {
        // The x part is kept; y scrolls with time.
        const Engine::Vector4 pre = m_skyboxMaterial->GetVector("_PreOffset");
        m_skyboxMaterial->SetVector(
            "_PreOffset",
            Engine::Vector4(pre.x, static_cast<float>(Engine::Time::time()) * m_waterfallSpeed, 0, 0));
    }
}

void KestroCamera::setXOffset(float value) {
    if (value == m_xOffset) return;
    m_xOffset = value;
    SetCameraOffset();
}

void KestroCamera::setYOffset(float value) {
    if (value == m_yOffset) return;
    m_yOffset = value;
    SetCameraOffset();
}

void KestroCamera::SetCameraOffset() {
    if (m_skyboxMaterial) m_skyboxMaterial->SetVector("_Offset", Engine::Vector4(m_xOffset, m_yOffset, 0, 0));
}

} // namespace Kestro::Helpers
