#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/Listeners.h"
#include "ui/framework/TweenSet.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Kestro::UI {

// The button of every screen: its own click event, press, click and idle bounce animations, an idle
// shine, repeat while held, a click sound, haptic and particles, labels and icons, a badge, a fade, and
// for reward buttons the availability of reward offers.
class PushButton : public Engine::Button {
public:
    // Raised whenever the state is applied, including on enabling a button that is not a reward
    // button, so it can repeat the same value.
    Engine::Event<bool> onInteractableChangeAction;
    Engine::Event<> onUnlockAnimationFinishedAction;
    // The screens' click event; the platform button's own is only its source.
    Engine::Event<> onClick;
    // Raised only when the effective state changes; the button itself listens to it.
    Engine::Event<bool> onInteractableChange;

    // Authored.
    Engine::Ref<Engine::Transform> m_animationTransform;
    // Faded by Show and Hide, which also switch its raycast blocking. Fade uses m_canvasGroup
    // instead.
    Engine::Ref<Engine::CanvasGroup> m_fadeGroup;
    // Active while the button cannot be used.
    Engine::Ref<Engine::GameObject> m_blackVeilObject;
    Engine::Ref<Engine::GameObject> m_selectedObject;
    bool m_playPSOnClick = true;
    Engine::Ref<Engine::ParticleSystem> m_clickParticles;
    std::vector<Engine::Ref<Engine::Text>> m_texts;
    std::vector<Engine::Ref<Engine::Image>> m_icons;
    bool m_useNotification = false;
    Engine::Ref<Engine::GameObject> m_notificationParent;
    Engine::Ref<Engine::Text> m_notificationText;
    bool m_isUnlockable = false;
    Engine::Ref<Engine::GameObject> m_unlockFXGO;
    Engine::Ref<Engine::ParticleSystem> m_unlockPS;
    // Authored wish for the idle shine; it does not tell whether a sweep is running.
    bool m_isShining = false;
    Engine::Ref<Engine::Image> m_shineImage;
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 2.0f;
    float m_shineDuration = 2.0f;
    bool m_isBouncing = false;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 2.0f;
    float m_bounceDuration = 0.4f;
    // Covers the press, release and click animations, which also need m_animationTransform.
    bool m_bounceOnClick = false;
    bool m_repeatOnHold = false;
    // Seconds that must be exceeded between repeats; at 0 a held button clicks on each frame that
    // takes time.
    float m_holdFrequency = 0;
    // Seconds of holding before the first repeat.
    float m_holdDelay = 0;
    bool m_adButton = false;

    // The effective state: what the screen asks for and, for a reward button, an offer being available.
    bool isInteractable() const { return interactable(); }
    void setIsInteractable(bool value);
    // Recomputes the effective state; call it after anything it depends on has changed.
    void UpdateInteractableState();

    std::string Text() const;
    void SetText(const std::string& text);
    Engine::Color textColor() const;
    void setTextColor(const Engine::Color& color);
    std::shared_ptr<const Engine::Sprite> icon() const;
    // Shows every icon object exactly when a sprite is given.
    void setIcon(std::shared_ptr<const Engine::Sprite> sprite);
    Engine::Color iconColor() const;
    void setIconColor(const Engine::Color& color);

    void ShowNotification(const std::string& notificationTxt);
    void HideNotification();
    void SetSelected(bool active);
    void Show(float fadeTime);
    void Hide(float fadeTime);
    void Fade(float fadeValue, float time);

    // Waits for the start delay, then calls ActivateBouncing, which begins the loop at once. The
    // shine pair works the same way.
    void StartBouncing();
    void StopBouncing();
    void StartShining();
    void StopShining();
    void ActivateBouncing();
    void ActivateShining();
    void LaunchUnlockAnimation();
    // Removes the screens' listeners only; the link from the platform click to OnClick stays.
    void ResetOnClick() { onClick.Clear(); }
    // Runs the listeners alone, without sound, haptic or animation.
    void InvokeOnClick() { onClick.Invoke(); }

    Engine::RectTransform& rectangle() const;
    Engine::ParticleSystem* clickParticles() const { return m_clickParticles.get(); }
    bool AdButton() const { return m_adButton; }
    // Set it before OnCreate, where the subscription to offer availability is made.
    void SetAdButton(bool adButton) { m_adButton = adButton; }
    bool isHolding() const { return m_isHolding; }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override {}
    void OnDisable() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
    // Overrides should call this version, or the listeners, sound and effects are lost.
    virtual void OnClick();

protected:
    void DoStateTransition(Engine::SelectionState state, bool instant) override {
        Engine::Button::DoStateTransition(state, instant);
    }

private:
    void OnInteractableChange(bool state);
    void OnRewardedVideoAvailabilityChange(bool available);
    void UpdateHold();
    Engine::Tween ScaleAnimation(float scale) const;
    Engine::Routine UnlockRoutine();

    float m_holdTimer = 0;
    float m_holdFrequencyTimer = 0;
    bool m_isHolding = false;
    bool m_isClicked = false;
    bool m_isInteractable = true;
    bool m_isAdAvailable = false;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    TweenSet m_tweens;
    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::UI
