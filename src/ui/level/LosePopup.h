#pragma once

#include "platform/core/Object.h"
#include "ui/framework/AClosablePopup.h"

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace Kestro::UI {
class MoveAndFadeRect;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

// Shown after a failed level: a revive of the attempt (with ads) or the way back to the main panel.
class LosePopup : public Kestro::UI::AClosablePopup {
public:
    static constexpr float kRetryOrReviveCloseDelay = 0.3f;
    static constexpr float kNoThanksCloseDelay = 0.2f;
    static constexpr float kReviveHideWait = 0.25f;
    static constexpr float kInstantAnimatorSpeed = 100;

    // Authored.
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_btnContainerMove;
    Engine::Ref<Kestro::UI::PushButton> m_retryBtn;
    Engine::Ref<Kestro::UI::PushButton> m_reviveBtn;
    Engine::Ref<Kestro::UI::PushButton> m_noThanksBtn;
    Engine::Ref<Kestro::UI::PushButton> m_nextBtn;
    // Who won the level's duel.
    Engine::Ref<Engine::Text> m_duelResultText;
    bool m_useReviveNotRetry = false;
    bool m_showOnlyNextBtn = false;

    // Prepares the buttons for this failure; called right after the popup was opened.
    void Init(bool showSkipBtnInRV);
    bool retryOrReviveValidated() const { return m_retryOrReviveValidated; }

    void OnCreate() override;
    void OnEnable() override;
    void ResetToHiddenValue() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void OnClickRetryOrRevive();
    void OnClickNoThanks();
    // Back to the main panel under the fade; the same level is loaded again once the screen is covered.
    void ReturnToMainPanel();

    bool m_retryOrReviveValidated = false;
};

} // namespace Kestro::Scene::MainScene::UI
