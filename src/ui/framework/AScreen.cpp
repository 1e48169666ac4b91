/*
 * Holds the show and hide machinery that screens build on. RunShow and RunHide each replace
 * whatever routine is under way; the plain routines wait, switch the containers through the
 * subclass's SetContainersVisible, wait again and call OnShowFinished or OnHideFinished.
 * Configuration and game data come from ApplicationManager.
 */
#include "ui/framework/AScreen.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/AUIManager.h"

namespace Kestro::UI {

void AScreen::SetUIManager(AUIManager* manager) {
    m_UIManager = manager;
}

// The blocker works inversely: active means clicks are refused.
bool AScreen::CanClick() const {
    return !m_blockClickGO || !m_blockClickGO->activeSelf();
}

void AScreen::SetCanClick(bool canClick) {
    if (m_blockClickGO) m_blockClickGO->SetActive(!canClick);
}

const GameSettings& AScreen::gameConfig() const {
    return ApplicationManager::config().game;
}

const ApplicationConfig& AScreen::appConfig() const {
    return ApplicationManager::config().application;
}

const GameAssets& AScreen::gameAssets() const {
    return ApplicationManager::assets();
}

GameDatas& AScreen::gameData() const {
    return ApplicationManager::datas();
}

void AScreen::OnCreate() {
    // The waits are built once from the durations, so changing a duration later does not alter the
    // plain show and hide routines.
    m_hideDurationWFS = Engine::WaitForSeconds(m_hideDuration);
    m_showDurationWFS = Engine::WaitForSeconds(m_showDuration);
    ResetToHiddenValue();
}

void AScreen::OnDestroy() {
    StopListening();
    m_tweens.KillAll();
}

void AScreen::OnHideFinished() {
    gameObject().SetActive(false);
}

// An instant show skips the second wait and finishes right after the delay.
Engine::Routine AScreen::ShowContainersCR(float delay, bool instant) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainersVisible(true, instant);
    if (!instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    OnShowFinished();
}

Engine::Routine AScreen::HideContainersCR(float delay, bool instant) {
    // Refuses clicks from the start of the delay; OnShowFinished is what accepts them again by
    // default.
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainersVisible(false, instant);
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

void AScreen::RunShow(Engine::Routine routine) {
    StopShowAndHide();
    m_showRoutine = StartRoutine(std::move(routine));
}

void AScreen::RunHide(Engine::Routine routine) {
    StopShowAndHide();
    m_hideRoutine = StartRoutine(std::move(routine));
}

// Stops both routines, so a late OnHideFinished from an earlier hide cannot deactivate a screen
// being shown again.
void AScreen::StopShowAndHide() {
    StopRoutine(m_showRoutine);
    StopRoutine(m_hideRoutine);
}

void AScreen::LetTouchesThrough() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    // The group is added on first need and then stays; TakeTouchesAgain only switches it back.
    if (!group) group = &gameObject().AddComponent<Engine::CanvasGroup>();
    group->setBlocksRaycasts(false);
}

void AScreen::TakeTouchesAgain() {
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->setBlocksRaycasts(true);
}

} // namespace Kestro::UI
