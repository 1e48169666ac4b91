#pragma once

#include "core/ISceneUIManager.h"
#include "ui/framework/AUIManager.h"

#include <optional>
#include <typeindex>

namespace Kestro::Scene {
class MainSceneManager;
}

namespace Kestro::UI {

// The UI manager of the main scene. Leaving the root panel asks the player through the leave-game popup.
// The main panel and the leave-game popup are screens built on this framework; the scene names their
// classes when it registers them.
class MainSceneUIManager : public AUIManager, public Scene::IMainSceneUIManager {
public:
    // The main scene manager that owns this UI, or null when the owner is of another class.
    Scene::MainSceneManager* mainSceneManager() const;

    void SetMainPanelClass(std::type_index type) { m_mainPanelClass = type; }
    void SetLeaveGamePopupClass(std::type_index type) { m_leaveGamePopupClass = type; }

    void OnLeaveRootPanel() override;

    // What the main scene manager asks of its UI.
    void SetSceneManager(Scene::ASceneManager* sceneManager) override {
        AUIManager::SetSceneManager(sceneManager);
    }
    void CloseActivePopup(bool force) override { AUIManager::CloseActivePopup(force); }
    void OpenMainPanel() override;
    Engine::RatingPromptAlert* GetRatingPopupAlert() override;

private:
    std::optional<std::type_index> m_mainPanelClass;
    std::optional<std::type_index> m_leaveGamePopupClass;
};

} // namespace Kestro::UI
