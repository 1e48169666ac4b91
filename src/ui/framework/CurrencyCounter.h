/*
 * Declares a counter with two independent sides: the number with its effects, and the slide or
 * fade of the whole block. Each count starts from the amount last reached, which
 * SetCurrencyInstant can set beforehand. Authored parts are optional: a missing icon, label,
 * particle system or canvas group drops only what depends on it.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "ui/framework/TweenSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace Engine

namespace Kestro::UI {

// A currency amount that counts to its new value (linearly in time), bursts on small changes, pulses
// while counting, shakes on demand, and slides or fades in and out.
class CurrencyCounter : public Engine::Component {
public:
    // Value of m_t when no count is running; isCounting tests for anything below it.
    static constexpr float kIdle = 99;

    // Authored.
    float m_minCurrencyToInstantAndBurstUpdate = 3;
    Engine::Ref<Engine::RectTransform> m_iconRect;
    // All labels get the same text, but only the first is scaled, tinted and read back.
    std::vector<Engine::Ref<Engine::Text>> m_counterTextArray;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::Ref<Engine::RectTransform> m_rectTransformParent;
    // Added to the shown position to get the hidden one.
    Engine::Vector2 m_hiddenOffset{0, 0};
    float m_moveDuration = 0.5f;
    bool m_useFade = false;
    bool m_useEndLoopBurst = false;
    // SetVisible then hides by the parent's width, but m_hiddenOffset must still be non-zero for
    // any slide to happen.
    bool m_useDynamicWidthOffset = false;
    Engine::Ref<Engine::ParticleSystem> m_burstParticleSystem;
    Engine::Vector3 m_burstPunchScale{0.2f, 0.2f, 0.2f};
    float m_burstDuration = 0.4f;
    Engine::Ref<Engine::ParticleSystem> m_loopParticleSystem;
    Engine::Vector3 m_loopTweenScale{1, 1.2f, 1};
    float m_loopDuration = 0.1f;
    Engine::Ref<Engine::RectTransform> m_shakeParent;
    float m_shakeForceX = 20;
    Engine::AnimationCurve m_shakeCurveX;
    float m_shakeDuration = 1;
    Engine::Color m_shakeTextColor{1, 0, 0, 1};

    std::string CounterText() const;
    void SetCounterText(const std::string& text);
    // Index 0 the hidden position, index 1 the shown one.
    const std::array<Engine::Vector3, 2>& AnchorPosArray();

    float currentCurrency() const { return m_currentCurrency; }
    float countTime() const { return m_t; }
    float countDuration() const { return m_timer; }
    bool isCounting() const { return m_t < kIdle; }

    void SetCurrencyInstant(float _currency, const std::string& _prefix = "",
                            bool _useEngineeringNotation = true, const std::string& _stringFormat = "0");
    // A _time of -1 picks the default duration from the settings, one for gains and another for
    // losses.
    void UpdateDisplay(std::uint64_t _newCurrency, const std::string& _prefix = "", float _time = -1,
                       bool _useEngineeringNotation = true, const std::string& _stringFormat = "0");
    void SetVisible(bool visible, bool instant = false);
    void Fade(bool visible);
    void ResetToHiddenPos();
    void BurstFx(bool withPS);
    void StartLoopTweenAndPS(bool withPS);
    void ShakeFx();
    void ResetAll();
    void Init();

    void OnCreate() override;
    void OnDisable() override;

private:
    void WriteText();
    Engine::Routine CountRoutine();
    Engine::Transform* FirstTextTransform() const;
    void TweenAlpha(float alpha, float duration);

    // Empty until Init runs, either directly or through the first AnchorPosArray call.
    std::optional<std::array<Engine::Vector3, 2>> m_anchorPosesArray;
    TweenSet m_tweens;
    // m_currentCurrency outlives a reset; UpdateDisplay sets the other three anew for each change.
    float m_currencyStart = 0, m_currencyInc = 0, m_currencyFinal = 0, m_currentCurrency = 0;
    float m_t = kIdle;
    float m_timer = 0;
    Engine::Color m_initColor = Engine::Color::White();
    std::string m_prefix;
    bool m_useEngineeringNotation = true;
    std::string m_stringFormat = "0";
};

} // namespace Kestro::UI
