/*
 * Runs the screen fade, haptics, confetti and shake for a scene. Both fades share one tween and
 * one image, which is active only while it covers or is changing, and each reports its end through
 * a one-shot event of its world. Repeated haptic calls share an accumulator and a reset timer,
 * which a routine watches to notice when the calls stop. Without an initialized application,
 * default settings apply and vibration counts as on.
 */
#include "gameplay/effects/FXManager.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/effects/ScreenShakeHelper.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace Kestro {

namespace {
// Outside a running application (tools, tests of one component) the defaults of a new configuration.
const ApplicationConfig& ApplicationSettings() {
    static const ApplicationConfig defaults;
    return ApplicationManager::isInitialized() ? ApplicationManager::config().application : defaults;
}

bool VibrationActive() {
    return !ApplicationManager::isInitialized() || ApplicationManager::datas().isVibrationActive();
}
} // namespace

FXManager::FXManager(Engine::Image* fadeImg, std::vector<Engine::Color> fadeColors)
    : m_fadeImg(fadeImg), m_fadeColors(std::move(fadeColors)) {}

void FXManager::OnCreate() {
    Singleton::OnCreate();
    if (Engine::Image* image = m_fadeImg.get()) {
        image->setColor(FadeColor(0));
        image->gameObject().SetActive(false);
    }
}

void FXManager::OnDestroy() {
    m_fadeTween.Kill();
}

Engine::Color FXManager::FadeColor(std::size_t index) const {
    if (index < m_fadeColors.size()) return m_fadeColors[index];
    // A colour list that is too short still gives a clear rest colour and a black cover.
    return index == 0 ? Engine::Color::Clear() : Engine::Color::Black();
}

float FXManager::FadeDuration() const {
    static const UISettings defaults;
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui.fadeTransitionDuration
                                               : defaults.fadeTransitionDuration;
}

void FXManager::FadeIn(float delay) {
    Engine::Image* image = m_fadeImg.get();
    if (!image) {
        // With no layer to fade, the end is reported at once and the delay is skipped, so whoever
        // waits on the fade still goes on.
        onFadeInFinishedAction.In(world()).InvokeOnce();
        return;
    }
    // The layer is switched off at rest by OnCreate and FadeOut, so it must be on before its
    // colour can show.
    image->gameObject().SetActive(true);
    // A new fade takes over the layer; two tweens writing one colour would fight.
    m_fadeTween.Kill();
    m_fadeTween = Engine::Tweens::ColorTo(*image, FadeColor(1), FadeDuration())
                      .SetDelay(delay)
                      .OnComplete([world = &world()] { onFadeInFinishedAction.In(*world).InvokeOnce(); });
}

void FXManager::CoverThen(float delay, std::function<void()> onCovered) {
    // Registered before the fade starts, because FadeIn raises the event before returning when
    // there is no image.
    onFadeInFinishedAction.In(world()).AddUnowned(std::move(onCovered));
    FadeIn(delay);
}

void FXManager::FadeOut() {
    Engine::Image* image = m_fadeImg.get();
    if (!image) {
        onFadeOutFinishedAction.In(world()).InvokeOnce();
        return;
    }
    m_fadeTween.Kill();
    // The image may be gone by the time the tween completes; the finished event is raised either
    // way.
    Engine::Ref<Engine::Image> target = image;
    m_fadeTween =
        Engine::Tweens::ColorTo(*image, FadeColor(0), FadeDuration()).OnComplete([target, world = &world()] {
            if (Engine::Image* live = target.get()) live->gameObject().SetActive(false);
            onFadeOutFinishedAction.In(*world).InvokeOnce();
        });
}

void FXManager::LaunchVibration(Engine::HapticType type) {
    if (VibrationActive()) Engine::Haptics::Play(type);
}

void FXManager::LaunchVibrationOnUpdate(Engine::HapticType type) {
    ThrottledVibration(type, Engine::Time::deltaTime());
}

void FXManager::LaunchVibrationOnPhysicsStep(Engine::HapticType type) {
    // Physics steps add the fixed step instead of the frame time, so the tick measures time alike
    // for both kinds of caller.
    ThrottledVibration(type, Engine::Time::fixedDeltaTime());
}

void FXManager::ThrottledVibration(Engine::HapticType type, float deltaTime) {
    if (!VibrationActive()) return;
    const ApplicationConfig& settings = ApplicationSettings();
    m_currentVibrationSpamTime += deltaTime;
    if (m_currentVibrationSpamTime >= settings.vibrationOnUpdateTick) {
        // The tick is subtracted, not zeroed, to keep the remainder: with a tick of 0.1, reaching
        // 0.12 plays once and carries 0.02 over. One call plays at most one impulse, however long
        // its step.
        m_currentVibrationSpamTime -= settings.vibrationOnUpdateTick;
        LaunchVibration(type);
    }
    // Read before the timer is refilled. A timer still above zero means a ResetWatch is already
    // running, and starting another would count the shared timer down twice as fast.
    const bool watching = m_currentVibrationResetTimer > 0;
    m_currentVibrationResetTimer = settings.vibrationOnUpdateResetTimer;
    if (!watching) StartRoutine(ResetWatch());
}

Engine::Routine FXManager::ResetWatch() {
    // Each throttled call refills the timer, so the loop ends only after the calls have paused for
    // the whole reset time.
    while (m_currentVibrationResetTimer > 0) {
        co_await Engine::NextFrame();
        m_currentVibrationResetTimer -= Engine::Time::deltaTime();
    }
    // The last subtraction may have gone below zero.
    m_currentVibrationResetTimer = 0;
    // After a pause the next call plays at once.
    m_currentVibrationSpamTime = ApplicationSettings().vibrationOnUpdateTick;
}

void FXManager::SpawnConffetiOnCameraPos() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    // Does nothing while an earlier burst lives, so calling it at every win is cheap.
    m_confetti.Prepare(m_confettiPSTemplate, &camera->transform());
    Engine::GameObject* confetti = m_confetti.Play();
    // The camera that shows the win may be another than the one of the last win.
    if (confetti && confetti->transform().parent() != &camera->transform())
        confetti->transform().SetParent(&camera->transform(), false);
}

void FXManager::ShakeScreen(Helpers::ShakePreset shakePreset) {
    // A helper assigned to this component takes precedence over the shared instance; with neither,
    // no shake happens.
    Helpers::ScreenShakeHelper* helper = m_screenShakeHelper.get();
    if (!helper) helper = Helpers::ScreenShakeHelper::Instance();
    if (helper) helper->Shake(shakePreset);
}

} // namespace Kestro
