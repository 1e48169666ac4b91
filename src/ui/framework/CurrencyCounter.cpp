/*
 * Turns a new balance into either an instant burst or a timed count, and plays the effects around
 * it. UpdateDisplay takes the difference from the current amount, then bursts if it is small or
 * starts a pulse and a routine that rewrites the labels each frame. Bursts, shakes and finished
 * counts go through ResetAll, which stops the routine and puts scale and colour back. Slide and
 * fade have tween names of their own, so counting does not interrupt them.
 */
#include "ui/framework/CurrencyCounter.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/MathHelper.h"

#include <cmath>
#include <limits>

namespace Kestro::UI {

namespace {

constexpr int kCounterSignificantNumbers = 3;
constexpr int kCounterDecimalCount = 3;
constexpr float kTwoToThe64 = 18446744073709551616.f;

// Default settings stand in until the application manager is initialized. They are static because
// the caller gets a reference.
const UISettings& CurrentUISettings() {
    static const UISettings defaults;
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui : defaults;
}

std::string FormatAmount(float value, bool useEngineeringNotation, const std::string& stringFormat) {
    if (!useEngineeringNotation) return Utils::MathHelper::FormatWithPattern(value, stringFormat);
    // NaN cannot be converted to an integer, so it is shown as zero.
    if (std::isnan(value)) value = 0;
    // The fraction is cut off below, so the minus starts at -1: -0.5 is formatted as 0 without a
    // sign, -1.5 as 1 with a minus in front.
    const bool negative = value <= -1;
    // The largest balance reads as a float of 2^64, which no 64-bit count holds: it shows as the largest.
    const float magnitude = std::abs(value);
    const std::uint64_t whole = magnitude >= kTwoToThe64 ? std::numeric_limits<std::uint64_t>::max()
                                                         : static_cast<std::uint64_t>(std::trunc(magnitude));
    const std::string text = Utils::MathHelper::ConvertToEngineeringNotation(
        whole, kCounterSignificantNumbers, kCounterDecimalCount);
    return negative ? "-" + text : text;
}

} // namespace

// The first label's authored colour is kept here because ResetAll and the shake return to it.
void CurrencyCounter::OnCreate() {
    if (!m_counterTextArray.empty() && m_counterTextArray.front())
        m_initColor = m_counterTextArray.front()->color();
}

// Stops the effects too, so the counter does not come back frozen in mid-pulse or half tinted.
void CurrencyCounter::OnDisable() {
    ResetAll();
}

std::string CurrencyCounter::CounterText() const {
    return !m_counterTextArray.empty() && m_counterTextArray.front() ? m_counterTextArray.front()->text()
                                                                     : std::string();
}

void CurrencyCounter::SetCounterText(const std::string& text) {
    for (auto& label : m_counterTextArray)
        if (label) label->setText(text);
}

Engine::Transform* CurrencyCounter::FirstTextTransform() const {
    return !m_counterTextArray.empty() && m_counterTextArray.front()
               ? &m_counterTextArray.front()->transform()
               : nullptr;
}

void CurrencyCounter::WriteText() {
    SetCounterText(m_prefix + FormatAmount(m_currentCurrency, m_useEngineeringNotation, m_stringFormat));
}

// The prefix and format serve this call only; a count uses those given to UpdateDisplay. The
// amount is kept and becomes the start of the next count.
void CurrencyCounter::SetCurrencyInstant(float _currency, const std::string& _prefix,
                                         bool _useEngineeringNotation, const std::string& _stringFormat) {
    m_currentCurrency = _currency;
    SetCounterText(_prefix + FormatAmount(m_currentCurrency, _useEngineeringNotation, _stringFormat));
}

void CurrencyCounter::UpdateDisplay(std::uint64_t _newCurrency, const std::string& _prefix, float _time,
                                    bool _useEngineeringNotation, const std::string& _stringFormat) {
    // Stops a running count but keeps the amount it had reached. A count from 100 to 200
    // interrupted at 150 by a new balance of 300 goes on from 150, with an increment of 150.
    ResetAll();
    m_prefix = _prefix;
    m_useEngineeringNotation = _useEngineeringNotation;
    m_stringFormat = _stringFormat;
    m_currencyStart = m_currentCurrency;
    m_currencyFinal = static_cast<float>(_newCurrency);
    m_currencyInc = m_currencyFinal - m_currencyStart;
    m_timer = _time == -1 ? CurrentUISettings().defaultCounterGainTimer : _time;
    // With the default limit of 3, going from 10 to 13 is written at once and bursts with
    // particles. Going from 10 to 9, or staying at 10, bursts without them.
    if (std::abs(m_currencyInc) <= m_minCurrencyToInstantAndBurstUpdate) {
        m_currentCurrency = m_currencyFinal;
        WriteText();
        BurstFx(m_currencyInc > 0);
        return;
    }
    m_t = 0;
    if (m_currencyInc > 0) {
        StartLoopTweenAndPS(true);
    } else {
        StartLoopTweenAndPS(false);
        // Losses have their own default duration, which replaces the gain default set above; an
        // explicit time stays as given.
        m_timer = _time == -1 ? CurrentUISettings().defaultCounterLooseTimer : _time;
    }
    // A hidden-away counter cannot run a routine: it shows the final value instead of a stale one.
    if (!gameObject().activeInHierarchy()) {
        m_t = kIdle;
        m_currentCurrency = m_currencyFinal;
        WriteText();
        // Also ends the pulse started just above, which loops until it is killed.
        ResetAll();
        return;
    }
    StartRoutine(CountRoutine());
}

Engine::Routine CurrencyCounter::CountRoutine() {
    while (m_t < m_timer) {
        // Linear in time: from 100 with an increment of 50 over 2 seconds, the amount at 0.5
        // seconds is 112.5. A zero duration never enters the loop, so nothing is divided by it.
        m_currentCurrency = m_currencyStart + (m_t / m_timer) * m_currencyInc;
        WriteText();
        co_await Engine::NextFrame();
        m_t += Engine::Time::deltaTime();
    }
    m_t = kIdle;
    // The last step in the loop falls short of the end, so the exact target is written here.
    m_currentCurrency = m_currencyFinal;
    WriteText();
    ResetAll();
    if (m_useEndLoopBurst) BurstFx(true);
}

// Returns the counter to rest without touching the amount or the text. The tweens are killed
// before scale and colour are restored, since a live one would overwrite them on its next step.
void CurrencyCounter::ResetAll() {
    StopAllRoutines();
    m_t = kIdle;
    if (m_loopParticleSystem) m_loopParticleSystem->Stop();
    // Every effect; the show and hide tweens play on.
    for (const char* effect : {"burstText", "burstIcon", "textLoop", "iconLoop", "shake", "shakeColor"})
        m_tweens.Kill(effect);
    if (m_iconRect) m_iconRect->setLocalScale(Engine::Vector3(1));
    if (Engine::Transform* text = FirstTextTransform()) text->setLocalScale(Engine::Vector3(1));
    if (!m_counterTextArray.empty() && m_counterTextArray.front())
        m_counterTextArray.front()->setColor(m_initColor);
}

// Resetting first lets the punch start from a scale of 1. It also ends a running count, so
// UpdateDisplay writes the final amount before calling this.
void CurrencyCounter::BurstFx(bool withPS) {
    ResetAll();
    if (m_iconRect)
        m_tweens.Play("burstIcon",
                      Engine::Tweens::PunchScale(*m_iconRect, m_burstPunchScale, m_burstDuration, 10, 1));
    if (Engine::Transform* text = FirstTextTransform())
        m_tweens.Play("burstText",
                      Engine::Tweens::PunchScale(*text, m_burstPunchScale, m_burstDuration, 10, 1));
    if (m_burstParticleSystem) {
        // Stopped even when no particles are wanted, so a loss cuts off the burst of an earlier
        // gain.
        m_burstParticleSystem->Stop();
        if (withPS) m_burstParticleSystem->Play();
    }
}

// The icon and first label swing between their resting scale and m_loopTweenScale with no end of
// their own; ResetAll has to kill them.
void CurrencyCounter::StartLoopTweenAndPS(bool withPS) {
    if (m_loopParticleSystem) {
        m_loopParticleSystem->Stop();
        if (withPS) m_loopParticleSystem->Play();
    }
    m_tweens.Kill("textLoop");
    m_tweens.Kill("iconLoop");
    if (Engine::Transform* text = FirstTextTransform())
        m_tweens.Play("textLoop", Engine::Tweens::Scale(*text, m_loopTweenScale, m_loopDuration)
                                      .SetLoops(-1, Engine::LoopType::Yoyo));
    if (m_iconRect)
        m_tweens.Play("iconLoop", Engine::Tweens::Scale(*m_iconRect, m_loopTweenScale, m_loopDuration)
                                      .SetLoops(-1, Engine::LoopType::Yoyo));
}

void CurrencyCounter::ShakeFx() {
    ResetAll();
    if (m_shakeParent) {
        m_tweens.Play("shake", Engine::Tweens::AnchorPosX(*m_shakeParent, m_shakeForceX, m_shakeDuration)
                                   .SetEase(m_shakeCurveX));
    }
    // Without a first label only the position shakes.
    if (m_counterTextArray.empty() || !m_counterTextArray.front()) return;
    Engine::Text& text = *m_counterTextArray.front();
    // The tint is set at once and then fades back to the authored colour over the shake's
    // duration.
    text.setColor(m_shakeTextColor);
    m_tweens.Play("shakeColor", Engine::Tweens::ColorTo(text, m_initColor, m_shakeDuration));
}

// Takes the parent's present position as the shown one, so it must run while the counter stands
// there. Shown at (10, 0) with an offset of (0, 100), it hides at (10, 100).
void CurrencyCounter::Init() {
    const Engine::Vector2 shown2 =
        m_rectTransformParent ? m_rectTransformParent->anchoredPosition() : Engine::Vector2(0);
    const Engine::Vector3 shown(shown2, 0);
    m_anchorPosesArray = std::array<Engine::Vector3, 2>{shown + Engine::Vector3(m_hiddenOffset, 0), shown};
    m_t = kIdle;
}

const std::array<Engine::Vector3, 2>& CurrencyCounter::AnchorPosArray() {
    if (!m_anchorPosesArray) Init();
    return *m_anchorPosesArray;
}

void CurrencyCounter::SetVisible(bool visible, bool instant) {
    m_tweens.Kill("move");
    // A zero offset means the counter does not slide, though it may still fade below.
    if (m_hiddenOffset != Engine::Vector2(0, 0) && m_rectTransformParent) {
        const auto& poses = AnchorPosArray();
        Engine::Vector2 target(poses[visible ? 1 : 0]);
        if (!visible && m_useDynamicWidthOffset) {
            // Measured at each hide, because the width can change between calls.
            const float width = m_rectTransformParent->rect().width;
            target = Engine::Vector2(poses[1]) + Engine::Vector2(m_hiddenOffset.x > 0 ? -width : width, 0);
        }
        if (instant) {
            m_rectTransformParent->setAnchoredPosition(target);
        } else {
            m_tweens.Play(
                "move",
                Engine::Tweens::AnchorPos(*m_rectTransformParent, target, m_moveDuration).SetTarget(*this));
        }
    }
    if (!m_useFade || !m_canvasGroup) return;
    m_tweens.Kill("fade");
    const float alpha = visible ? 1.f : 0.f;
    if (instant)
        m_canvasGroup->setAlpha(alpha);
    else
        TweenAlpha(alpha, m_moveDuration);
}

// Callers check m_canvasGroup first; it is used here without a test.
void CurrencyCounter::TweenAlpha(float alpha, float duration) {
    m_tweens.Play("fade", Engine::Tweens::Fade(*m_canvasGroup, alpha, duration).SetTarget(*this));
}

void CurrencyCounter::Fade(bool visible) {
    if (!m_useFade || !m_canvasGroup) return;
    m_tweens.Kill("fade");
    TweenAlpha(visible ? 1.f : 0.f, m_moveDuration);
}

void CurrencyCounter::ResetToHiddenPos() {
    // On first use AnchorPosArray records the shown position before the parent is moved away from
    // it.
    if (m_rectTransformParent)
        m_rectTransformParent->setAnchoredPosition(Engine::Vector2(AnchorPosArray()[0]));
    if (m_useFade && m_canvasGroup) m_canvasGroup->setAlpha(0);
}

} // namespace Kestro::UI
