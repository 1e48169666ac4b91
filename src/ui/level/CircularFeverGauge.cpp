/*
 * Moves one fill value between 0 and 1 and turns a full gauge into a timed fever. A step sets a
 * target and jumps or tweens to it; the frame update then drains the fill if that is enabled,
 * recolours the images and tests the threshold. A fever resets everything, then runs the fill from
 * 1 down to 0, and the end of that tween ends the mode. Steps and fever share the "fill" slot, so
 * they can't both drive the gauge, and two flags hold back the drain and further steps meanwhile.
 */
#include "ui/level/CircularFeverGauge.h"

#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Scene::MainScene::UI {

namespace {

bool InGame() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->gameState() == GameState::InGame;
}

void SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->setAlpha(alpha);
}

void SetScale(Engine::Component* component, float scale) {
    if (component) component->transform().setLocalScale(Engine::Vector3(scale));
}

// To `alpha` over `seconds`, or at once without a duration.
Engine::Tween FadeTo(Engine::Graphic* graphic, float alpha, float seconds) {
    // The empty handle can be stored by Play like a real tween, so callers need no test for a
    // missing graphic.
    if (!graphic) return {};
    if (seconds <= 0) {
        graphic->setAlpha(alpha);
        return {};
    }
    return Engine::Tweens::Fade(*graphic, alpha, seconds).SetEase(Engine::Ease::Linear);
}

} // namespace

// With the default count of 5 a step is 1 / 5 = 0.2, so five steps without drain reach 1, past the
// threshold of 0.99 even after rounding.
void CircularFeverGauge::OnCreate() {
    // A count of no steps would never fill: one step fills it then.
    m_feverIncreaseValue = 1.f / static_cast<float>(std::max(1, m_incCountToMaxFill));
}

float CircularFeverGauge::fillAmount() const {
    return m_fill;
}

// The clamped value is kept even without a mask image, so the threshold and the colour don't
// depend on the image being there.
void CircularFeverGauge::SetFill(float fill) {
    m_fill = std::clamp(fill, 0.f, 1.f);
    if (Engine::Image* image = m_fillMaskImg.get()) image->setFillAmount(m_fill);
}

void CircularFeverGauge::UpdateGaugeFill(float newFillAmout, bool instant, bool playFillFX) {
    // NaN has to stop here: min and clamp would both let it through, and a NaN fill fails the
    // threshold comparison.
    if (m_feverModeActive || std::isnan(newFillAmout)) return;
    m_tweens.Kill("fill");
    m_maskFillTweenActive = false;
    // A step counts from the target, not from the fill on show, so quick steps add up: with the
    // target at 0.4 and the tween only at 0.3, a step of 0.2 aims at 0.6.
    if (newFillAmout == -1) newFillAmout = m_targetFillAmount + m_feverIncreaseValue;
    m_targetFillAmount = std::min(newFillAmout, 1.f);
    if (instant) {
        SetFill(m_targetFillAmount);
        UpdateColor();
    } else {
        // Holds off the drain until the tween completes. Otherwise the next update would copy the
        // target straight into the fill and the easing would be lost.
        m_maskFillTweenActive = true;
        m_tweens.Play("fill",
                      Engine::Tweens::To([this] { return m_fill; }, [this](float fill) { SetFill(fill); },
                                         m_targetFillAmount, m_fillTweenDuration)
                          .SetEase(m_fillTweenEase)
                          .OnComplete([this] { m_maskFillTweenActive = false; })
                          .SetTarget(*this));
    }
    if (playFillFX) OnFillFx();
}

void CircularFeverGauge::OnUpdate() {
    if (m_feverModeActive) return;
    if (m_gaugeDecreaseOnTime && !m_maskFillTweenActive) {
        // The drain lowers the target and the fill follows it: at a speed of 0.1 and a frame of
        // 0.02 seconds, 0.5 becomes 0.498. The target can slip below 0 in the frame that empties
        // the gauge, so it is put back to 0 in the next one; a leftover negative amount would eat
        // into the next step.
        if (m_fill > 0)
            m_targetFillAmount -= m_gaugeDecreaseSpeed * Engine::Time::deltaTime();
        else
            m_targetFillAmount = 0;
        SetFill(m_targetFillAmount);
    }
    UpdateColor();
    // Tested on the fill on show, so an easing step can start the fever just before its tween is
    // done. When StartFever refuses, the test simply comes round again next frame.
    if (m_fill >= kFeverThreshold) StartFever();
}

// Both effects stop and start over from their first values, so a quick second step replays them
// instead of stacking on the ones in progress.
void CircularFeverGauge::OnFillFx() {
    m_tweens.Kill("iconFlashScale");
    m_tweens.Kill("iconFlashFade");
    if (Engine::Image* flash = m_iconAddImg.get()) {
        SetScale(flash, 1);
        flash->setAlpha(kIconFlashAlpha);
        m_tweens.Play("iconFlashScale",
                      Engine::Tweens::Scale(flash->transform(), kIconFlashScale, kIconFlashSeconds)
                          .SetEase(Engine::Ease::OutQuad));
        m_tweens.Play("iconFlashFade", FadeTo(flash, 0, kIconFlashSeconds));
    }
    m_tweens.Kill("ringTurn");
    m_tweens.Kill("ringFade");
    if (Engine::Image* ring = m_fillFXImg.get()) {
        ring->transform().setLocalEulerAngles({0, 0, 0});
        // The angle is 10 degrees more than a full turn; a rotation that took the shortest way
        // would move only those 10 degrees.
        m_tweens.Play("ringTurn", Engine::Tweens::LocalRotate(ring->transform(), {0, 0, kRingTurnDegrees},
                                                              kRingSeconds, Engine::RotateMode::FastBeyond360)
                                      .SetEase(Engine::Ease::Linear));
        // Setting the whole colour also brings back the alpha, which an earlier fade or a reset
        // left at 0.
        ring->setColor(m_fillFXColor);
        m_tweens.Play("ringFade", FadeTo(ring, 0, kRingSeconds));
    }
}

void CircularFeverGauge::UpdateColor() {
    if (!m_colorizeIcon) return;
    const Engine::Color color = m_fillColorGradient.Evaluate(m_fill);
    m_currentFillColor = color;
    // During the cancel flash a tween drives these two colours, and writing them here each frame
    // would hide it.
    if (!m_inCancelAnimation) {
        if (Engine::Image* back = m_fillBackColorImg.get()) back->setColor(color);
        if (Engine::Image* back = m_iconBackImg.get()) back->setColor(color);
    }
    if (Engine::Image* flash = m_iconAddImg.get()) {
        // The flash image takes the gradient's colour but keeps its own alpha, which belongs to
        // the fade in progress.
        const float alpha = flash->alpha();
        flash->setColor(color.WithAlpha(alpha));
        m_currentFillColor.a = alpha;
    }
}

void CircularFeverGauge::StartFever() {
    // Only play earns a fever: a full gauge waits in the menus and after the end.
    if (!InGame()) return;
    // Has to come before the lines below: it kills the tweens, empties the gauge and clears the
    // fever flag that they then set.
    ResetAll();
    SetFill(1);
    m_targetFillAmount = 1;
    m_feverModeActive = true;
    SetFeverEffects(true, true);
    m_tweens.Kill("fill");
    // The target is emptied at once, although the fill is still high, so that steps and drain
    // after the fever count from 0.
    m_targetFillAmount = 0;
    m_maskFillTweenActive = true;
    // Linear, so the fill shows the share of time left: 2 seconds into a fever of 5 it stands at
    // 0.6.
    m_tweens.Play("fill", Engine::Tweens::Value(1, 0, m_feverDuration, [this](float fill) { SetFill(fill); })
                              .SetEase(Engine::Ease::Linear)
                              .OnComplete([this] { EndFever(); })
                              .SetTarget(*this));
    OnFeverStatusChangeAction.In(world()).Invoke(true);
}

// The flags are cleared before the event goes out, so a listener can already add a step to the
// gauge.
void CircularFeverGauge::EndFever() {
    m_maskFillTweenActive = false;
    m_feverModeActive = false;
    SetFeverEffects(false, false);
    OnFeverStatusChangeAction.In(world()).Invoke(false);
}

void CircularFeverGauge::CancelGaugeFX() {
    m_tweens.Kill("cancelFlash");
    Engine::Image* fillBack = m_fillBackColorImg.get();
    Engine::Image* iconBack = m_iconBackImg.get();
    // Both images return to their resting colours first. A flash that interrupts another would
    // otherwise start from a half-red colour and swing back to that.
    if (fillBack) fillBack->setColor(m_currentFillColor);
    if (iconBack) iconBack->setColor(m_colorizeIcon ? m_currentFillColor : m_iconBackColor);
    m_inCancelAnimation = true;
    Engine::Sequence flash = m_tweens.Play("cancelFlash", Engine::Tweens::NewSequence());
    if (fillBack) flash.Insert(0, Engine::Tweens::ColorTo(*fillBack, m_badColor, kCancelFlashSeconds));
    if (iconBack) flash.Insert(0, Engine::Tweens::ColorTo(*iconBack, m_badColor, kCancelFlashSeconds));
    // The two loops are one way to the bad colour and one way back, 2 x 0.35 = 0.7 seconds in all;
    // both images start at time 0 and move together.
    flash.SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete([this] { m_inCancelAnimation = false; })
        .SetTarget(*this);
}

void CircularFeverGauge::SetFeverEffects(bool active, bool animated) {
    const float seconds = animated ? kFeverFadeSeconds : 0;
    m_tweens.Kill("feverFill");
    m_tweens.Kill("feverIcon");
    m_tweens.Kill("iconBack");
    m_tweens.Play("feverFill", FadeTo(m_feverfillImg.get(), active ? 1.f : 0.f, seconds));
    m_tweens.Play("feverIcon", FadeTo(m_feverIconRawImg.get(), active ? 1.f : 0.f, seconds));
    // The normal icon goes the opposite way to the fever images, so one replaces the other.
    m_tweens.Play("iconBack", FadeTo(m_iconBackImg.get(), active ? 0.f : 1.f, seconds));
    // The burst and the texts belong to an animated start only. They fade themselves out, so the
    // end of a fever has nothing to undo here.
    if (!active || !animated) return;
    m_tweens.Kill("burstFade");
    m_tweens.Kill("burstScale");
    if (Engine::Graphic* burst = m_feverIconAddRawImg.get()) {
        burst->setColor(m_feverIconAddColor);
        m_tweens.Play("burstFade", FadeTo(burst, 0, kBurstSeconds));
    }
    if (Engine::RectTransform* burstRect = m_feverIconAddRectTfm.get()) {
        burstRect->setLocalScale(Engine::Vector3(1));
        m_tweens.Play(
            "burstScale",
            Engine::Tweens::Scale(*burstRect, kBurstScale, kBurstSeconds).SetEase(Engine::Ease::OutQuad));
    }
    m_tweens.Kill("titleFade");
    m_tweens.Kill("titlePunch");
    if (Engine::Text* title = m_feverTMP.get()) {
        title->setColor(Engine::Color::White());
        SetScale(title, 1);
        // The title stays full for 1.5 seconds and fades over the next one, gone after 2.5; the
        // punch is over long before.
        m_tweens.Play("titleFade", FadeTo(title, 0, kTitleFadeSeconds).SetDelay(kTitleFadeDelay));
        m_tweens.Play("titlePunch",
                      Engine::Tweens::PunchScale(title->transform(), Engine::Vector3(kTitlePunch),
                                                 kTitlePunchSeconds, 5, 0.5f));
    }
    m_tweens.Kill("secondTextFade");
    m_tweens.Kill("secondTextScale");
    if (Engine::Text* second = m_feverAddTxt.get()) {
        second->setColor(m_feverAddTxtColor);
        SetScale(second, 1);
        m_tweens.Play("secondTextFade", FadeTo(second, 0, kSecondTextSeconds));
        m_tweens.Play("secondTextScale",
                      Engine::Tweens::Scale(second->transform(), kSecondTextScale, kSecondTextSeconds)
                          .SetEase(Engine::Ease::OutQuad));
    }
}

// Tweens die first so that none writes over the values set below, and the flags are cleared by
// hand rather than left to completion callbacks. The cancel flag must be down before UpdateColor,
// or the back images would keep their flash colour.
void CircularFeverGauge::ResetAll() {
    m_tweens.KillAll();
    m_inCancelAnimation = false;
    m_feverModeActive = false;
    m_maskFillTweenActive = false;
    m_targetFillAmount = 0;
    SetFill(0);
    UpdateColor();
    if (Engine::Image* flash = m_iconAddImg.get()) {
        SetScale(flash, 1);
        flash->setAlpha(0);
    }
    if (Engine::Image* ring = m_fillFXImg.get()) {
        ring->transform().setLocalEulerAngles({0, 0, 0});
        ring->setAlpha(0);
    }
    SetAlpha(m_feverfillImg.get(), 0);
    SetAlpha(m_feverIconRawImg.get(), 0);
    SetAlpha(m_feverIconAddRawImg.get(), 0);
    // After UpdateColor on purpose, since that may have given this image the gradient's colour.
    if (Engine::Image* back = m_iconBackImg.get()) back->setColor(m_iconBackColor);
    if (Engine::RectTransform* burstRect = m_feverIconAddRectTfm.get())
        burstRect->setLocalScale(Engine::Vector3(1));
    for (Engine::Text* text : {m_feverTMP.get(), m_feverAddTxt.get()}) {
        SetScale(text, 1);
        SetAlpha(text, 0);
    }
}

} // namespace Kestro::Scene::MainScene::UI
