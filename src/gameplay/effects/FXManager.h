#pragma once

#include "core/IScreenFade.h"
#include "core/Singleton.h"
#include "gameplay/effects/ReusedBurst.h"
#include "gameplay/effects/ShakePreset.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace Engine {
class Image;
}

namespace Kestro {

namespace Helpers {
class ScreenShakeHelper;
}

// The scene's presentation services: the full-screen fade of screen changes, throttled haptics for
// continuous feedback, the confetti burst and the screen shake.
class FXManager : public Singleton<FXManager>, public IScreenFade {
public:
    // One-shot: each handler is called at the end of the next fade of its kind, then dropped.
    static inline const Engine::ClassEvent<> onFadeInFinishedAction;
    static inline const Engine::ClassEvent<> onFadeOutFinishedAction;

    FXManager() = default;
    // The fade layer and its colours are set here so that creation can put the layer at rest.
    FXManager(Engine::Image* fadeImg, std::vector<Engine::Color> fadeColors);

    Engine::Prefab m_confettiPSTemplate;
    Engine::Ref<Engine::Image> m_fadeImg;
    // 0: clear (at rest, the fade-out target); 1: covering (the fade-in target).
    std::vector<Engine::Color> m_fadeColors{Engine::Color::Clear(), Engine::Color::Black()};
    Engine::Ref<Helpers::ScreenShakeHelper> m_screenShakeHelper;

    void FadeIn(float delay = 0);
    void FadeOut();
    // The fade as the UI sees it: FadeIn with a one-shot handler, and FadeOut.
    void CoverThen(float delay, std::function<void()> onCovered) override;
    void Uncover() override { FadeOut(); }

    void LaunchVibration(Engine::HapticType type);
    // For calls made every frame (or every physics step): one impulse per tick of continued calls.
    void LaunchVibrationOnUpdate(Engine::HapticType type);
    void LaunchVibrationOnPhysicsStep(Engine::HapticType type);

    void SpawnConffetiOnCameraPos();
    void ShakeScreen(Helpers::ShakePreset shakePreset);

    float currentVibrationSpamTime() const { return m_currentVibrationSpamTime; }
    float currentVibrationResetTimer() const { return m_currentVibrationResetTimer; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Color FadeColor(std::size_t index) const;
    float FadeDuration() const;
    void ThrottledVibration(Engine::HapticType type, float deltaTime);
    Engine::Routine ResetWatch();

    Engine::Tween m_fadeTween;
    Helpers::ReusedBurst m_confetti; // made at the first win, played again at every other
    float m_currentVibrationSpamTime = 0;
    float m_currentVibrationResetTimer = 0;
};

} // namespace Kestro
