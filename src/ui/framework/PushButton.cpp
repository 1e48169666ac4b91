/*
 * Turns platform clicks and held presses into one OnClick path that animates, plays the sound,
 * raises the button's own onClick and gives haptic and particle feedback. Whether it can be
 * pressed combines the screen's wish with the offer state of reward buttons;
 * UpdateInteractableState works this out and announces changes, and OnInteractableChange then
 * starts or stops the idle effects, the veil and the hold. Named tweens keep the effects apart, so
 * a new one replaces only its own predecessor.
 */
#include "ui/framework/PushButton.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/UISounds.h"

namespace Kestro::UI {

namespace {

constexpr float kPressedScale = 0.85f;
constexpr float kClickScale = 1.1f;
constexpr float kPressDuration = 0.07f;
constexpr Engine::Vector3 kBouncePunch{0.1f, 0.1f, 0.1f};

bool AdsEnabled() {
    // The order matters: the configuration is read only once the application manager is
    // initialized.
    return ApplicationManager::isInitialized() && ApplicationManager::config().application.enableAds;
}

} // namespace

void PushButton::OnCreate() {
    Engine::Button::OnCreate();
    // The qualifier picks the platform's event. A plain onClick would be this class's own, which
    // OnClick raises, so the handler would call itself without end.
    m_listeners.Listen(Engine::Button::onClick, [this] { OnClick(); });
    m_listeners.Listen(onInteractableChange, [this](bool state) { OnInteractableChange(state); });
    m_canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!m_adButton) return;
    if (AdsEnabled())
        m_listeners.Listen(ApplicationManager::onRewardedVideoAvailabilityChange.In(world()),
                           [this](bool available) { OnRewardedVideoAvailabilityChange(available); });
    else
        gameObject().SetActive(false); // reward buttons do not exist in a build without reward offers
}

void PushButton::OnEnable() {
    if (m_adButton) {
        m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
        UpdateInteractableState();
    } else {
        // Replayed even though nothing changed, so the idle shine and bounce that OnDisable
        // stopped start again and the veil matches the state.
        OnInteractableChange(interactable());
    }
    Engine::Button::OnEnable();
}

void PushButton::OnDisable() {
    if (interactable()) {
        if (m_isShining) StopShining();
        if (m_isBouncing) StopBouncing();
        m_isHolding = false;
    }
    Engine::Button::OnDisable();
}

void PushButton::OnApplicationPause(bool paused) {
    // Without this, a finger lifted while the application is paused could leave the button
    // repeating after it resumes.
    if (paused) m_isHolding = false;
}

void PushButton::setIsInteractable(bool value) {
    m_isInteractable = value;
    UpdateInteractableState();
}

void PushButton::UpdateInteractableState() {
    // The two conditions are kept apart: a reward button enabled by its screen with no offer stays
    // off, and turns on when an offer arrives without the screen asking again.
    const bool wanted = m_isInteractable && (!m_adButton || m_isAdAvailable);
    // Listeners hear of real changes only; asking for the same state twice raises nothing.
    if (wanted == interactable()) return;
    setInteractable(wanted);
    onInteractableChange.Invoke(wanted);
}

void PushButton::OnRewardedVideoAvailabilityChange(bool) {
    // The event's argument is ignored and the availability asked for afresh, from the same source
    // OnEnable uses.
    m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
    UpdateInteractableState();
}

void PushButton::OnInteractableChange(bool state) {
    onInteractableChangeAction.Invoke(state);
    if (state) {
        if (m_isShining) StartShining();
        if (m_isBouncing) StartBouncing();
        if (m_blackVeilObject) m_blackVeilObject->SetActive(false);
    } else {
        if (m_isShining) StopShining();
        if (m_isBouncing) StopBouncing();
        if (m_blackVeilObject) m_blackVeilObject->SetActive(true);
        // Ends the repeats of a button that is disabled while a finger is still on it, for
        // instance by its own click handler.
        m_isHolding = false;
    }
}

// Callers must check m_animationTransform first, as it is dereferenced here.
Engine::Tween PushButton::ScaleAnimation(float scale) const {
    return Engine::Tweens::Scale(*m_animationTransform, scale, kPressDuration).SetEase(Engine::Ease::OutQuad);
}

void PushButton::OnPointerDown(Engine::PointerEventData&) {
    if (!IsInteractable()) return;
    // Cleared on each press and set by OnClick, so the release can tell whether a click, such as a
    // repeat while held, has already come.
    m_isClicked = false;
    if (m_bounceOnClick && m_animationTransform) {
        // The idle bounce scales the same transform and would fight the press animation;
        // OnPointerUp starts it again.
        if (m_isBouncing) StopBouncing();
        m_tweens.Kill("pointerBounce");
        m_tweens.Play("pointerBounce", Engine::Tweens::NewSequence().Append(ScaleAnimation(kPressedScale)));
    }
    if (m_repeatOnHold) {
        m_isHolding = true;
        m_holdTimer = 0;
        m_holdFrequencyTimer = m_holdFrequency; // the first repeat comes as soon as the hold delay has passed
    }
}

void PushButton::OnPointerUp(Engine::PointerEventData& event) {
    if (m_repeatOnHold) m_isHolding = false;
    if (m_bounceOnClick && m_animationTransform) {
        if (m_isBouncing) StartBouncing();
        m_tweens.Kill("pointerBounce");
        Engine::Sequence release = m_tweens.Play("pointerBounce", Engine::Tweens::NewSequence());
        // After a click the scale goes from 0.85 over 1.1 to 1 in two steps of 0.07 seconds;
        // without one it goes straight back to 1.
        if (m_isClicked) release.Append(ScaleAnimation(kClickScale));
        release.Append(ScaleAnimation(1));
    }
    m_isClicked = false;
    Engine::Button::OnPointerUp(event);
}

// Runs for platform clicks and for each repeat while held, so both give the same feedback.
// InvokeOnClick, in contrast, raises only the event.
void PushButton::OnClick() {
    m_isClicked = true;
    if (m_bounceOnClick && m_animationTransform) {
        m_tweens.Kill("clickBounce");
        m_tweens.Play(
            "clickBounce",
            Engine::Tweens::NewSequence().Append(ScaleAnimation(kClickScale)).Append(ScaleAnimation(1)));
    }
    UISounds::PlayClickSound();
    onClick.Invoke();
    Engine::Haptics::Play(Engine::HapticType::Selection);
    if (m_playPSOnClick && m_clickParticles) m_clickParticles->Play();
}

void PushButton::OnUpdate() {
    if (m_repeatOnHold && m_isHolding) UpdateHold();
}

// With a delay of 0.5, a frequency of 0.1 and frames of 0.03 seconds, the first click comes in the
// frame that reaches 0.5, because the second timer starts full. After that every fourth frame
// clicks, at 0.12. The timer restarts from zero and drops the excess, so a long frame gives one
// click, not several.
void PushButton::UpdateHold() {
    m_holdTimer += Engine::Time::deltaTime();
    if (m_holdTimer < m_holdDelay) return;
    m_holdFrequencyTimer += Engine::Time::deltaTime();
    if (m_holdFrequencyTimer > m_holdFrequency) {
        m_holdFrequencyTimer = 0;
        OnClick();
    }
}

// Only schedules the bounce: ActivateBouncing starts the loop after the delay. Calling it again
// restarts the wait.
void PushButton::StartBouncing() {
    m_tweens.Kill("bounceDelay");
    m_tweens.Play("bounceDelay", Engine::Tweens::NewSequence()
                                     .AppendInterval(m_bounceStartDelay)
                                     .AppendCallback([this] { ActivateBouncing(); })
                                     .SetTarget(*this));
}

void PushButton::ActivateBouncing() {
    // Brings the scale back to 1 first, so the new loop does not punch from a size left over by
    // the old one.
    StopBouncing();
    if (!m_animationTransform) return;
    m_tweens.Play("bounce", Engine::Tweens::NewSequence()
                                .Append(Engine::Tweens::PunchScale(*m_animationTransform, kBouncePunch,
                                                                   m_bounceDuration, 10, 0.6f))
                                .AppendInterval(m_bouncePauseDuration)
                                .SetLoops(-1)
                                .SetAutoKill(false)
                                .SetTarget(*this));
}

void PushButton::StopBouncing() {
    m_tweens.Kill("bounce", true);
    if (m_animationTransform) m_animationTransform->setLocalScale(Engine::Vector3(1));
}

void PushButton::StartShining() {
    if (!m_shineImage) return;
    m_tweens.Kill("shineDelay");
    m_tweens.Play("shineDelay", Engine::Tweens::NewSequence()
                                    .AppendInterval(m_shineStartDelay)
                                    .AppendCallback([this] { ActivateShining(); })
                                    .SetTarget(*this));
}

void PushButton::ActivateShining() {
    if (!m_shineImage) return;
    // Must come before the end point is worked out, since that reads the position StopShining
    // resets.
    StopShining();
    Engine::RectTransform& shine = m_shineImage->rectTransform();
    // For a centred button 200 wide and a shine 40 wide starting at local x -120, the end is 40 -
    // 120 + 200 = 120, just past the right edge.
    const float sweepEnd = shine.rect().width + shine.localPosition().x + rectangle().rect().width;
    m_tweens.Play(
        "shine",
        Engine::Tweens::NewSequence()
            .Append(
                Engine::Tweens::LocalMoveX(shine, sweepEnd, m_shineDuration).SetEase(Engine::Ease::InOutQuad))
            .AppendInterval(m_shinePauseDuration)
            .SetLoops(-1)
            .SetAutoKill(false)
            .SetTarget(*this));
}

void PushButton::StopShining() {
    if (!m_shineImage) return;
    m_tweens.Kill("shine", true);
    Engine::RectTransform& shine = m_shineImage->rectTransform();
    // Just outside the button's left edge, where the next sweep starts.
    shine.setAnchoredPosition({-shine.rect().width / 2, shine.anchoredPosition().y});
}

// Presses are refused at once, while the fade is still running. Show and Hide share the "fade"
// name, so the later call takes over from the earlier. Without a fade group only the interactable
// state changes.
void PushButton::Hide(float fadeTime) {
    m_isInteractable = false;
    UpdateInteractableState();
    if (!m_fadeGroup) return;
    m_tweens.Kill("fade");
    m_tweens.Play("fade", Engine::Tweens::Fade(*m_fadeGroup, 0.f, fadeTime).SetEase(Engine::Ease::InSine));
    m_fadeGroup->setBlocksRaycasts(false);
}

void PushButton::Show(float fadeTime) {
    m_isInteractable = true;
    UpdateInteractableState();
    if (!m_fadeGroup) return;
    m_tweens.Kill("fade");
    m_tweens.Play("fade", Engine::Tweens::Fade(*m_fadeGroup, 1.f, fadeTime).SetEase(Engine::Ease::InSine));
    m_fadeGroup->setBlocksRaycasts(true);
}

// Works on the canvas group found on the button itself in OnCreate, not on m_fadeGroup, and leaves
// the interactable state and raycasts alone.
void PushButton::Fade(float fadeValue, float time) {
    if (!m_canvasGroup) return;
    Engine::Tweens::Kill(*m_canvasGroup);
    Engine::Tweens::Fade(*m_canvasGroup, fadeValue, time);
}

void PushButton::LaunchUnlockAnimation() {
    StartRoutine(UnlockRoutine());
}

// Counted from the second frame: particles and interactable state at 0.7 seconds, punch at 1.0,
// finished event at 1.25, effect object off at 1.5. The button can thus be pressed before the
// finished event is raised.
Engine::Routine PushButton::UnlockRoutine() {
    co_await Engine::NextFrame();
    if (m_unlockFXGO) m_unlockFXGO->SetActive(true);
    co_await Engine::WaitForSeconds(0.7f);
    if (m_unlockPS) m_unlockPS->Play();
    // Goes through the usual rule, so an unlocked reward button still waits for an offer.
    setIsInteractable(true);
    co_await Engine::WaitForSeconds(0.3f);
    Engine::Tweens::PunchScale(transform(), Engine::Vector3(0.2f), 0.5f, 3, 0.3f);
    co_await Engine::WaitForSeconds(0.25f);
    onUnlockAnimationFinishedAction.Invoke();
    co_await Engine::WaitForSeconds(0.25f);
    if (m_unlockFXGO) m_unlockFXGO->SetActive(false);
}

std::string PushButton::Text() const {
    // The first label speaks for all of them, as SetText writes the same text to each; with no
    // first label the result is empty.
    return !m_texts.empty() && m_texts.front() ? m_texts.front()->text() : std::string();
}

void PushButton::SetText(const std::string& text) {
    for (auto& label : m_texts)
        if (label) label->setText(text);
}

Engine::Color PushButton::textColor() const {
    return !m_texts.empty() && m_texts.front() ? m_texts.front()->color() : Engine::Color::White();
}

void PushButton::setTextColor(const Engine::Color& color) {
    for (auto& label : m_texts)
        if (label) label->setColor(color);
}

std::shared_ptr<const Engine::Sprite> PushButton::icon() const {
    return !m_icons.empty() && m_icons.front() ? m_icons.front()->sprite() : nullptr;
}

void PushButton::setIcon(std::shared_ptr<const Engine::Sprite> sprite) {
    for (auto& image : m_icons) {
        if (!image) continue;
        image->setSprite(sprite);
        image->gameObject().SetActive(sprite != nullptr);
    }
}

Engine::Color PushButton::iconColor() const {
    // White stands in when there is no first icon, so callers need no check of their own.
    return !m_icons.empty() && m_icons.front() ? m_icons.front()->color() : Engine::Color::White();
}

void PushButton::setIconColor(const Engine::Color& color) {
    for (auto& image : m_icons)
        if (image) image->setColor(color);
}

void PushButton::ShowNotification(const std::string& notificationTxt) {
    if (m_notificationParent) m_notificationParent->SetActive(true);
    if (m_notificationText) m_notificationText->setText(notificationTxt);
}

void PushButton::HideNotification() {
    if (m_notificationParent) m_notificationParent->SetActive(false);
}

void PushButton::SetSelected(bool active) {
    if (m_selectedObject) m_selectedObject->SetActive(active);
}

Engine::RectTransform& PushButton::rectangle() const {
    return Engine::RectTransform::Ensure(gameObject());
}

} // namespace Kestro::UI
