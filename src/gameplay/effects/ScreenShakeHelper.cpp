/*
 * Shakes the live virtual camera by raising the gains of its noise component. The brain's
 * activation event picks the current noise, creating one when the camera has none, and a list
 * remembers it per camera. A shake first passes through PrepareShake, then runs either as a timed
 * routine that stops abruptly or as a tween that fades out. The noise being shaken is kept apart
 * from the current one, so a shake can still be ended after a camera change.
 */
#include "gameplay/effects/ScreenShakeHelper.h"

#include "gameplay/effects/OnDestroyEvent.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace Kestro::Helpers {

using Engine::CameraNoise;

void ScreenShakeHelper::OnCreate() {
    Singleton::OnCreate();
    // A second helper in the scene stays unsubscribed, so one camera change is not handled twice.
    if (Instance() != this) return;
    m_brain = GetComponent<Engine::CameraBrain>();
    if (Engine::CameraBrain* brain = m_brain.get())
        m_cameraActivated = brain->onCameraActivated.Add(
            [this](Engine::VirtualCamera* live, Engine::VirtualCamera*) { OnCameraActivated(live); });
}

void ScreenShakeHelper::OnDestroy() {
    m_easedShake.Kill();
}

void ScreenShakeHelper::OnCameraActivated(Engine::VirtualCamera* live) {
    if (!live) return;
    Engine::GameObject& cameraObject = live->gameObject();
    for (const ShakeCamera& entry : m_cameraSetupList) {
        if (entry.virtualCameraObject.get() == &cameraObject) {
            // A known camera keeps its noise; going on would add a second destroy listener and
            // list entry.
            m_currentCameraNoise = entry.cameraNoise.get();
            return;
        }
    }
    CameraNoise* noise = cameraObject.GetComponent<CameraNoise>();
    if (!noise) {
        noise = &cameraObject.AddComponent<CameraNoise>();
        // A fresh noise stays still until a shake raises it.
        noise->amplitudeGain = 0;
        noise->frequencyGain = 1;
    }
    noise->profile = m_noiseProfile;
    m_currentCameraNoise = noise;
    // The rig may go first when a scene closes; the camera then has no one left to tell.
    const Engine::Ref<ScreenShakeHelper> self = this;
    cameraObject.AddComponent<OnDestroyEvent>().onDestroy.AddUnowned([self](Engine::GameObject& gone) {
        if (ScreenShakeHelper* helper = self.get()) helper->ForgetCamera(gone);
    });
    m_cameraSetupList.push_back({&cameraObject, noise});
}

void ScreenShakeHelper::ForgetCamera(const Engine::GameObject& cameraObject) {
    // Entries whose camera object is already gone are swept out as well.
    std::erase_if(m_cameraSetupList, [&](const ShakeCamera& entry) {
        return entry.virtualCameraObject.get() == &cameraObject || !entry.virtualCameraObject;
    });
}

void ScreenShakeHelper::ClearCameraList() {
    m_cameraSetupList.clear();
}

void ScreenShakeHelper::setCurrentCameraNoise(CameraNoise* noise) {
    m_currentCameraNoise = noise;
}

CameraNoise* ScreenShakeHelper::PrepareShake(float totalGain) {
    CameraNoise* noise = m_currentCameraNoise.get();
    // Compared with the gain at this moment: a fading shake that started at 5 and has sunk to 2
    // gives way to one of 3, and an equal gain restarts.
    if (!noise || totalGain < noise->amplitudeGain) return nullptr;
    CancelShake();
    // Set after CancelShake, which still needs the old noise to put it to rest.
    m_shakingNoise = noise;
    return noise;
}

void ScreenShakeHelper::Shake(float gain, float duration, float frequency) {
    CameraNoise* noise = PrepareShake(m_masterGain * gain);
    if (!noise) return;
    noise->amplitudeGain = m_masterGain * gain;
    noise->frequencyGain = frequency;
    m_timedShake = StartRoutine(StopAfter(duration));
}

Engine::Routine ScreenShakeHelper::StopAfter(float duration) {
    co_await Engine::WaitForSeconds(duration);
    // Cleared because the routine is ending by itself, so a later CancelShake has no stale handle
    // to stop.
    m_timedShake = {};
    Rest(m_shakingNoise.get());
}

void ScreenShakeHelper::Shake(float gain, float duration, Engine::Ease ease, float frequency) {
    const float totalGain = m_masterGain * gain;
    CameraNoise* noise = PrepareShake(totalGain);
    if (!noise) return;
    noise->frequencyGain = frequency;
    Engine::Ref<CameraNoise> target = noise;
    m_easedShake = Engine::Tweens::Value(totalGain, 0.0f, duration,
                                         [target](float value) {
                                             if (CameraNoise* live = target.get())
                                                 live->amplitudeGain = value;
                                         })
                       .SetEase(ease)
                       .SetTarget(*this)
                       .OnComplete([target] {
                           // The tween has already brought the amplitude to 0, leaving the
                           // frequency to restore.
                           if (CameraNoise* live = target.get()) live->frequencyGain = 1;
                       });
}

void ScreenShakeHelper::ReadPreset(ShakePreset preset, float& gain, float& duration,
                                   std::optional<Engine::Ease>& ease, float& frequency) {
    using Engine::Ease;
    switch (preset) {
    case ShakePreset::Light:
        gain = 0.5f, duration = 0.5f, ease = Ease::InSine, frequency = 1;
        return;
    case ShakePreset::Subtle:
        gain = 1, duration = 0.2f, ease.reset(), frequency = 3;
        return;
    case ShakePreset::Hard:
        gain = 3, duration = 0.5f, ease = Ease::InOutSine, frequency = 3;
        return;
    case ShakePreset::Explosion:
        gain = 5, duration = 2, ease = Ease::OutSine, frequency = 0.05f;
        return;
    }
    // Reached by a value outside the enum, such as one cast from an integer.
    gain = 1, duration = 1, ease.reset(), frequency = 1;
}

void ScreenShakeHelper::Shake(ShakePreset preset) {
    float gain = 1;
    float duration = 1;
    std::optional<Engine::Ease> ease;
    float frequency = 1;
    ReadPreset(preset, gain, duration, ease, frequency);
    // The preset is read again there, and its own gain goes in as the override.
    Shake(preset, gain);
}

// The override replaces the preset's gain but is still multiplied by the master gain: Hard with an
// override of 2 and a master gain of 0.5 shakes at 1.
void ScreenShakeHelper::Shake(ShakePreset preset, float overrideGain) {
    float gain = 1;
    float duration = 1;
    std::optional<Engine::Ease> ease;
    float frequency = 1;
    ReadPreset(preset, gain, duration, ease, frequency);
    if (ease)
        Shake(overrideGain, duration, *ease, frequency);
    else
        Shake(overrideGain, duration, frequency);
}

void ScreenShakeHelper::CancelShake() {
    StopRoutine(m_timedShake);
    m_easedShake.Kill();
    // The camera may have changed since the shake began, so the shaken noise and the current one
    // are both put to rest.
    Rest(m_shakingNoise.get());
    Rest(m_currentCameraNoise.get());
}

void ScreenShakeHelper::Rest(CameraNoise* noise) {
    if (!noise) return;
    noise->amplitudeGain = 0;
    noise->frequencyGain = 1;
}

} // namespace Kestro::Helpers
