/*
 * Offers the choices after a failed level and carries out the chosen one while the popup closes.
 * Init picks the buttons once the popup is open, and ShowPopupCR brings them in. A click only
 * locks further clicks and asks for the close, with a flag marking a retry or revive. HidePopupCR
 * reads that flag and either revives the attempt through the GamePanel or goes back to the main
 * panel.
 */
#include "ui/level/LosePopup.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "ui/flow/ScreenFlow.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/level/DuelResultLine.h"
#include "ui/level/GamePanel.h"

namespace Kestro::Scene::MainScene::UI {

using Kestro::UI::PushButton;

void LosePopup::OnCreate() {
    AClosablePopup::OnCreate();
    for (PushButton* button : {m_retryBtn.get(), m_reviveBtn.get()})
        Listen(button, [this] { OnClickRetryOrRevive(); });
    for (PushButton* button : {m_noThanksBtn.get(), m_nextBtn.get()})
        Listen(button, [this] { OnClickNoThanks(); });
}

void LosePopup::OnEnable() {
    AClosablePopup::OnEnable();
    // The buttons start out of sight on each enable, until ShowPopupCR moves them in.
    ResetToHiddenValue();
    m_retryOrReviveValidated = false;
    SetCanClick(true);
}

void LosePopup::ResetToHiddenValue() {
    if (Kestro::UI::MoveAndFadeRect* buttons = m_btnContainerMove.get()) buttons->SetVisible(false, true);
}

void LosePopup::Init(bool) {
    DuelResultLine::Show(m_duelResultText, {});
    // All four go off first, so buttons from an earlier failure do not stay beside the ones chosen
    // below.
    for (PushButton* button : {m_retryBtn.get(), m_reviveBtn.get(), m_noThanksBtn.get(), m_nextBtn.get()})
        Kestro::UI::SetActive(button, false);
    // Without reward offers there is nothing to revive with: the plain variant only leads back.
    if (m_showOnlyNextBtn || !ApplicationManager::config().application.enableAds) {
        Kestro::UI::SetActive(m_nextBtn, true);
        return;
    }
    // Both buttons share one click handler; this same flag later tells HidePopupCR whether the
    // click means a revive.
    Kestro::UI::SetActive(m_useReviveNotRetry ? m_reviveBtn : m_retryBtn, true);
    Kestro::UI::SetActive(m_noThanksBtn, true);
}

Engine::Routine LosePopup::ShowPopupCR(float delay, bool instant) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    if (Engine::Animator* animator = m_animator.get()) {
        animator->setSpeed(instant ? kInstantAnimatorSpeed : 1);
        animator->SetTrigger("Show");
    }
    // An instant show skips this wait, as the animator then runs at 100 times its speed.
    if (!instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    if (Kestro::UI::MoveAndFadeRect* buttons = m_btnContainerMove.get()) buttons->SetVisible(true, false);
}

void LosePopup::OnClickRetryOrRevive() {
    // Keeps a second press from asking for another close while the first one is still pending.
    if (!CanClick()) return;
    SetCanClick(false);
    m_retryOrReviveValidated = true;
    Close(kRetryOrReviveCloseDelay, false);
}

void LosePopup::OnClickNoThanks() {
    SetCanClick(false);
    Close(kNoThanksCloseDelay, false);
}

Engine::Routine LosePopup::HidePopupCR(float delay, bool) {
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    // Worked out before the flag is cleared below. A validated retry is not a revive: it marks the
    // retry as used, then takes the same way back as a declined offer.
    const bool revive = m_retryOrReviveValidated && m_useReviveNotRetry;
    if (m_retryOrReviveValidated) {
        m_retryOrReviveValidated = false;
        ApplicationManager::datas().setFakeRVRetryUsed(true);
    }
    if (!revive) {
        ReturnToMainPanel();
        co_return;
    }
    if (Engine::Animator* animator = m_animator.get()) animator->SetTrigger("Hide");
    co_await Engine::WaitForSeconds(kReviveHideWait);
    if (Kestro::UI::MoveAndFadeRect* buttons = m_btnContainerMove.get()) buttons->SetVisible(false, false);
    // The attempt resumes while the popup is still animating out; OnHideFinished comes only after
    // the hide duration.
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->GetPanel<GamePanel>()->Revive();
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

void LosePopup::ReturnToMainPanel() {
    // May run later, from the screen flow, so it checks its reference to the popup before using
    // it.
    auto hide = [self = Engine::Ref<LosePopup>(this)] {
        if (self) self->OnHideFinished();
    };
    Kestro::UI::AUIManager* manager = UIManager();
    if (manager) {
        // A failure leaves the level counters alone, so the same level loads again.
        ScreenFlow::ReturnToMenu(*manager, hide);
        return;
    }
    // With no UI manager there is no screen flow to wait for: the popup is finished at once and
    // the level is loaded directly.
    hide();
    if (GameManager* game = GameManager::Instance()) game->SetTargetLevelAndLoadLevel();
}

} // namespace Kestro::Scene::MainScene::UI
