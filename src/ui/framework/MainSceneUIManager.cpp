/*
 * Opens the main panel and the leave-game popup through their registered classes, and searches the
 * popups for the rating alert. Both classes must be registered before they are asked for.
 */
#include "ui/framework/MainSceneUIManager.h"

#include "core/MainSceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/RatingPromptAlert.h"

namespace Kestro::UI {

Scene::MainSceneManager* MainSceneUIManager::mainSceneManager() const {
    return dynamic_cast<Scene::MainSceneManager*>(sceneManager());
}

void MainSceneUIManager::OnLeaveRootPanel() {
    // The dereference below relies on FailMissing not returning.
    if (!m_leaveGamePopupClass) FailMissing("popup", "LeaveGamePopup");
    OpenPopup(*m_leaveGamePopupClass);
}

void MainSceneUIManager::OpenMainPanel() {
    if (!m_mainPanelClass) FailMissing("panel", "MainPanel");
    OpenPanel(*m_mainPanelClass);
}

// Gives the first alert found in the order of the popups map.
Engine::RatingPromptAlert* MainSceneUIManager::GetRatingPopupAlert() {
    for (auto& [type, popup] : popups)
        if (popup)
            if (auto* alert = popup->gameObject().GetComponentInChildren<Engine::RatingPromptAlert>(true))
                return alert;
    return nullptr;
}

} // namespace Kestro::UI
