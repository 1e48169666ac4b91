#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Gradient.h"
#include "ui/framework/TweenSet.h"

namespace Engine {
class Graphic;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// The HUD's circular fever gauge: fills in steps, may drain over time, takes its colour from a gradient,
// and, full during play, starts a timed fever mode announced with true, then false when it ends.
class CircularFeverGauge : public Engine::Component {
public:
    static inline const Engine::ClassEvent<bool> OnFeverStatusChangeAction;

    // A fill at least this high starts the fever.
    static constexpr float kFeverThreshold = 0.99f;
    static constexpr float kIconFlashScale = 1.3f;
    static constexpr float kIconFlashAlpha = 0.5f;
    static constexpr float kIconFlashSeconds = 0.5f;
    static constexpr float kRingTurnDegrees = -370;
    static constexpr float kRingSeconds = 1;
    static constexpr float kCancelFlashSeconds = 0.35f;
    static constexpr float kFeverFadeSeconds = 0.3f;
    static constexpr float kBurstSeconds = 1;
    static constexpr float kBurstScale = 3;
    static constexpr float kTitleFadeDelay = 1.5f;
    static constexpr float kTitleFadeSeconds = 1;
    static constexpr float kTitlePunch = 0.1f;
    static constexpr float kTitlePunchSeconds = 0.5f;
    static constexpr float kSecondTextSeconds = 0.5f;
    static constexpr float kSecondTextScale = 3;

    // Authored.
    Engine::Ref<Engine::Image> m_fillMaskImg;
    Engine::Ref<Engine::Image> m_fillBackColorImg;
    Engine::Ref<Engine::Image> m_iconBackImg;
    Engine::Color m_iconBackColor = Engine::Color::White();
    Engine::Gradient m_fillColorGradient;
    Engine::Ref<Engine::Image> m_iconAddImg;
    Engine::Ref<Engine::Image> m_fillFXImg;
    Engine::Color m_fillFXColor = Engine::Color::White();
    Engine::Color m_badColor{1, 0.2f, 0.2f, 1};
    Engine::Ref<Engine::Image> m_feverfillImg;
    Engine::Ref<Engine::Graphic> m_feverIconRawImg;
    Engine::Ref<Engine::RectTransform> m_feverIconAddRectTfm;
    Engine::Ref<Engine::Graphic> m_feverIconAddRawImg;
    Engine::Color m_feverIconAddColor = Engine::Color::White();
    Engine::Ref<Engine::Text> m_feverTMP;
    Engine::Ref<Engine::Text> m_feverAddTxt;
    Engine::Color m_feverAddTxtColor = Engine::Color::White();
    bool m_gaugeDecreaseOnTime = false;
    float m_gaugeDecreaseSpeed = 0; // per second
    bool m_colorizeIcon = false;
    int m_incCountToMaxFill = 5;
    float m_fillTweenDuration = 0.5f;
    Engine::Ease m_fillTweenEase = Engine::Ease::OutQuad;
    float m_feverDuration = 5;

    // Empties the gauge and clears every effect; the game panel calls it whenever it is enabled.
    void ResetAll();
    // One fill step towards newFillAmout (capped at 1); -1 means one step up. Ignored during the fever.
    void UpdateGaugeFill(float newFillAmout, bool instant, bool playFillFX);
    void OnFillFx();
    void CancelGaugeFX();

    float fillAmount() const;
    float targetFillAmount() const { return m_targetFillAmount; }
    bool feverModeActive() const { return m_feverModeActive; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void SetFill(float fill);
    void UpdateColor();
    void StartFever();
    void EndFever();
    void SetFeverEffects(bool active, bool animated);

    float m_fill = 0;
    float m_feverIncreaseValue = 0.2f;
    float m_targetFillAmount = 0;
    bool m_feverModeActive = false;
    bool m_maskFillTweenActive = false;
    bool m_inCancelAnimation = false;
    Engine::Color m_currentFillColor = Engine::Color::White();
    Kestro::UI::TweenSet m_tweens;
};

} // namespace Kestro::Scene::MainScene::UI
