/*
 * On start, opens the main panel, at once or when the configuration reports ready, and hands the
 * rating popup's alert to the prompt.
 */
#include "core/MainSceneManager.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "platform/services/RatingPrompt.h"

namespace Kestro::Scene {

IMainSceneUIManager* MainSceneManager::UI() const {
    // Null when the UI manager is missing or of another kind, so callers test the result.
    return dynamic_cast<IMainSceneUIManager*>(uiManagerComponent());
}

void MainSceneManager::CloseActivePopup(bool force) {
    if (IMainSceneUIManager* ui = UI()) ui->CloseActivePopup(force);
}

void MainSceneManager::OnQuit() {
    ApplicationManager::Quit();
}

void MainSceneManager::OnCreate() {
    ASceneManager::OnCreate();
}

void MainSceneManager::OnStart() {
    if (!ApplicationManager::isInitialized()) return;
    GameConfig& config = ApplicationManager::config();
    // onInitialized fires once and is then emptied, so a subscriber arriving after that would not
    // be called.
    if (config.isInitialized())
        OpenMainPanel();
    else
        m_configReadySubscription = config.onInitialized.Add([this] { OpenMainPanel(); });
    IMainSceneUIManager* ui = UI();
    Engine::RatingPrompt* prompt = ApplicationManager::ratingPrompt();
    if (Engine::RatingPromptAlert* alert = ui ? ui->GetRatingPopupAlert() : nullptr; alert && prompt)
        prompt->SetAlert(alert);
    // Does not wait for the configuration: the panel may still open later.
    SetSceneReady();
}

void MainSceneManager::OpenMainPanel() {
    if (IMainSceneUIManager* ui = UI()) ui->OpenMainPanel();
}

} // namespace Kestro::Scene
