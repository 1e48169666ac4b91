/*
 * Animates a popup's backdrop and body with two named tweens, "backdrop" and "body". Each enabling
 * puts both back to hidden, then the show routine fades the backdrop to its authored colour and
 * scales the body to 1; the hide routine scales the body back to 0 and finishes the hide.
 */
#include "ui/framework/AInfoPopup.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Kestro::UI {

void AInfoPopup::OnCreate() {
    // Taken before the base creation resets the backdrop to transparent, so the authored colour survives.
    if (m_modalImg) m_modalColor = m_modalImg->color();
    AClosablePopup::OnCreate();
}

void AInfoPopup::OnEnable() {
    AClosablePopup::OnEnable();
    ResetToHiddenValue();
}

void AInfoPopup::ResetToHiddenValue() {
    // Running tweens are killed first, or they would overwrite the values set here.
    m_tweens.Kill("backdrop");
    if (m_modalImg) {
        // Only the alpha is zeroed, so the fade in changes opacity and not hue.
        Engine::Color hidden = m_modalColor;
        hidden.a = 0;
        m_modalImg->setColor(hidden);
    }
    m_tweens.Kill("body");
    if (m_mainContainerRectTfm) m_mainContainerRectTfm->setLocalScale(Engine::Vector3(0));
}

void AInfoPopup::TweenBackdrop(float duration) {
    if (!m_modalImg) return;
    m_tweens.Play("backdrop", Engine::Tweens::ColorTo(*m_modalImg, m_modalColor, duration).SetTarget(*this));
}

void AInfoPopup::TweenBodyScale(float scale, float duration, bool showing) {
    if (!m_mainContainerRectTfm) return;
    Engine::Tween tween =
        m_tweens.Play("body", Engine::Tweens::Scale(*m_mainContainerRectTfm, scale, duration));
    // Hiding ignores the authored curve, which applies only to growth.
    if (!showing)
        tween.SetEase(Engine::Ease::InQuad);
    else if (m_showCurve.length() > 0)
        tween.SetEase(m_showCurve);
    else
        tween.SetEase(Engine::Ease::OutBack);
}

Engine::Routine AInfoPopup::ShowPopupCR(float delay, bool) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    TweenBackdrop(0.5f);
    TweenBodyScale(1, m_showDuration, true);
    if (m_openPS) {
        m_openPS->Stop();
        m_openPS->Clear();
        m_openPS->Play();
    }
    // Clicks are accepted as soon as the animations start, not when they end.
    SetCanClick(true);
}

Engine::Routine AInfoPopup::HidePopupCR(float delay, bool) {
    // Blocked before the delay, so a closing popup takes no clicks while it waits.
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    m_tweens.Kill("backdrop");
    TweenBackdrop(m_hideDuration);
    TweenBodyScale(0, m_hideDuration, false);
    // Matches the length of the body's shrinking, so OnHideFinished comes after it.
    co_await Engine::WaitForSeconds(m_hideDuration);
    OnHideFinished();
}

} // namespace Kestro::UI
