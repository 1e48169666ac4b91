/*
 * Runs a popup's show and hide as timed routines and announces its opening and closing. The
 * routines only animate and finally deactivate the object; the events come from OnEnable and
 * OnDisable, so a popup deactivated without Close is announced as well. m_isHiding lets one hide
 * run at a time: Close sets it, and ShowPopup and OnDisable clear it.
 */
#include "ui/framework/AUIPopup.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/MoveAndFadeRect.h"

namespace Kestro::UI {

void AUIPopup::SetUIManager(AUIManager* manager) {
    m_UIManager = manager;
}

bool AUIPopup::CanClick() const {
    return !m_blockClickGO || !m_blockClickGO->activeSelf();
}

void AUIPopup::SetCanClick(bool canClick) {
    if (m_blockClickGO) m_blockClickGO->SetActive(!canClick);
}

const GameSettings& AUIPopup::gameConfig() const {
    return ApplicationManager::config().game;
}

const GameAssets& AUIPopup::gameAssets() const {
    return ApplicationManager::assets();
}

GameDatas& AUIPopup::gameData() const {
    return ApplicationManager::datas();
}

void AUIPopup::ShowPopup(float delay, bool instant) {
    // Showing during a hide cancels that hide: the object stays active, so onClosed is not raised
    // and keeps its listeners for the real close.
    StopShowAndHide();
    m_isHiding = false;
    m_showRoutine = StartRoutine(ShowPopupCR(delay, instant));
}

void AUIPopup::Close(float delay, bool instant) {
    // A popup on its way out finishes the hide it started, so its closing steps run once.
    if (m_isHiding) return;
    StopShowAndHide();
    m_isHiding = true;
    m_hideRoutine = StartRoutine(HidePopupCR(delay, instant));
}

void AUIPopup::SetContainersVisible(bool visible, bool instant) {
    // Only unset entries are skipped; a switched-off container still receives the new state.
    for (const Engine::Ref<MoveAndFadeRect>& container : m_containers)
        if (container) container->SetVisible(visible, instant);
}

void AUIPopup::StopShowAndHide() {
    StopRoutine(m_showRoutine);
    StopRoutine(m_hideRoutine);
}

void AUIPopup::OnCreate() {
    m_hideDurationWFS = Engine::WaitForSeconds(m_hideDuration);
    m_showDurationWFS = Engine::WaitForSeconds(m_showDuration);
    ResetToHiddenValue();
}

void AUIPopup::OnEnable() {
    onPopupOpened.In(world()).Invoke(this);
}

void AUIPopup::OnDisable() {
    // Cleared here too, or a popup switched off in mid-hide and reactivated without ShowPopup
    // would ignore Close.
    m_isHiding = false;
    onPopupClosed.In(world()).Invoke(this);
    onClosed.Invoke();
    // Emptied after the call, so a listener added for one closing is not called again when the
    // popup is reused.
    onClosed.Clear();
}

Engine::Routine AUIPopup::ShowPopupCR(float delay, bool instant) {
    // Clicks stay refused through the delay and the animation, until OnShowFinished.
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainersVisible(true, instant);
    if (!instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    OnShowFinished();
}

// The instant flag is unused: the containers animate out and the full hide duration passes on
// every close.
Engine::Routine AUIPopup::HidePopupCR(float delay, bool) {
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainersVisible(false, false);
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

void AUIPopup::OnHideFinished() {
    // Deactivation leads to OnDisable, which clears m_isHiding and raises the closing events.
    gameObject().SetActive(false);
}

} // namespace Kestro::UI
