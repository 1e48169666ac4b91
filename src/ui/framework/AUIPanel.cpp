/*
 * Runs a panel's show and hide as timed routines. ShowPanel and HidePanel first stop whatever
 * routine is in progress, then start their own: an optional delay, the containers' move and fade,
 * a wait for the animation, and a finishing hook. OnShowFinished opens the panel to clicks, while
 * OnHideFinished switches it off and raises the close event. OnCreate has to run before either
 * routine, because it builds the waits they use.
 */
#include "ui/framework/AUIPanel.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"

namespace Kestro::UI {

void AUIPanel::SetUIManager(AUIManager* manager) {
    m_UIManager = manager;
}

bool AUIPanel::CanClick() const {
    return !m_blockClickGO || !m_blockClickGO->activeSelf();
}

void AUIPanel::SetCanClick(bool canClick) {
    if (m_blockClickGO) m_blockClickGO->SetActive(!canClick);
}

const GameSettings& AUIPanel::gameConfig() const {
    return ApplicationManager::config().game;
}

const ApplicationConfig& AUIPanel::appConfig() const {
    return ApplicationManager::config().application;
}

const GameAssets& AUIPanel::gameAssets() const {
    return ApplicationManager::assets();
}

GameDatas& AUIPanel::gameData() const {
    return ApplicationManager::datas();
}

void AUIPanel::ShowPanel(float delay, bool instant) {
    StopShowAndHide();
    m_showRoutine = StartRoutine(ShowPanelCR(delay, instant));
}

void AUIPanel::HidePanel(float delay, bool instant) {
    StopShowAndHide();
    m_hideRoutine = StartRoutine(HidePanelCR(delay, instant));
}

// Both handles are stopped so a show and a hide never drive the containers together. A hide cut
// short here does not reach OnHideFinished, so the panel stays active and its close event is not
// raised.
void AUIPanel::StopShowAndHide() {
    StopRoutine(m_showRoutine);
    StopRoutine(m_hideRoutine);
}

void AUIPanel::OnCreate() {
    // The authored durations are read once, here; changing them later does not alter these waits.
    m_hideDurationWFS = Engine::WaitForSeconds(m_hideDuration);
    m_showDurationWFS = Engine::WaitForSeconds(m_showDuration);
    ResetToHiddenValue();
}

// Containers that are unset or switched off themselves are passed over and keep the state they
// had.
void AUIPanel::SetContainerVisible(bool visible, bool instant) {
    for (Engine::Ref<MoveAndFadeRect>& container : m_containerMoveArray)
        if (container && container->gameObject().activeSelf()) container->SetVisible(visible, instant);
}

Engine::Routine AUIPanel::ShowPanelCR(float delay, bool instant) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainerVisible(true, instant);
    // Awaits a copy, so the stored wait can serve the next show as well.
    if (!instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    OnShowFinished();
}

Engine::Routine AUIPanel::HidePanelCR(float delay, bool instant) {
    // Clicks are refused before the delay, so a panel waiting to hide no longer reacts.
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainerVisible(false, instant);
    // Unlike the show, an instant hide waits too: with a delay of 0.5 and the default duration of
    // 0.4, the panel switches off after about 0.9 seconds.
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

void AUIPanel::OnHideFinished() {
    // Switched off first, so listeners find this panel already inactive.
    gameObject().SetActive(false);
    if (!OnCloseAnimationFinishedAction.empty()) OnCloseAnimationFinishedAction.Invoke();
}

} // namespace Kestro::UI
