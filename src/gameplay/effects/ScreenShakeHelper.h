#pragma once

#include "core/Singleton.h"
#include "gameplay/effects/ShakePreset.h"
#include "platform/camera/NoiseProfile.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <vector>

namespace Engine {
class CameraBrain;
class CameraNoise;
class GameObject;
class VirtualCamera;
} // namespace Engine

namespace Kestro::Helpers {

// On the camera rig: shakes whichever virtual camera the brain shows, through that camera's noise.
class ScreenShakeHelper : public Singleton<ScreenShakeHelper> {
public:
    struct ShakeCamera {
        Engine::Ref<Engine::GameObject> virtualCameraObject;
        Engine::Ref<Engine::CameraNoise> cameraNoise;
    };

    Engine::NoiseProfile m_noiseProfile = Engine::NoiseProfile::Handheld();
    float m_masterGain = 1;

    void Shake(float gain, float duration, float frequency);
    void Shake(float gain, float duration, Engine::Ease ease, float frequency);
    void Shake(ShakePreset preset);
    void Shake(ShakePreset preset, float overrideGain);
    // An empty ease means a timed shake that stops at once at the end.
    static void ReadPreset(ShakePreset preset, float& gain, float& duration,
                           std::optional<Engine::Ease>& ease, float& frequency);
    void CancelShake();
    void ClearCameraList();

    Engine::CameraNoise* CurrentCameraNoise() const { return m_currentCameraNoise.get(); }
    void setCurrentCameraNoise(Engine::CameraNoise* noise);
    const std::vector<ShakeCamera>& cameraSetupList() const { return m_cameraSetupList; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    // Refuses a shake weaker than the running one; otherwise stops it and names the noise to shake.
    Engine::CameraNoise* PrepareShake(float totalGain);
    void OnCameraActivated(Engine::VirtualCamera* live);
    void ForgetCamera(const Engine::GameObject& cameraObject);
    Engine::Routine StopAfter(float duration);
    void Rest(Engine::CameraNoise* noise);

    Engine::Ref<Engine::CameraBrain> m_brain;
    Engine::Subscription m_cameraActivated;
    std::vector<ShakeCamera> m_cameraSetupList;
    Engine::Ref<Engine::CameraNoise> m_currentCameraNoise;
    // The noise the running shake writes to: the live camera may change before the shake ends.
    Engine::Ref<Engine::CameraNoise> m_shakingNoise;
    Engine::RoutineHandle m_timedShake;
    Engine::Tween m_easedShake;
};

} // namespace Kestro::Helpers
