#pragma once

namespace Engine {
class RatingPromptAlert;
}

namespace Kestro::Scene {

class ASceneManager;

// What a scene manager asks of its scene's UI manager; the UI framework's manager implements it.
class ISceneUIManager {
public:
    virtual ~ISceneUIManager() = default;
    // Stores the scene manager that owns this UI.
    virtual void SetSceneManager(ASceneManager* sceneManager) = 0;
    virtual void CloseActivePopup(bool force) = 0;
};

// The main scene's UI manager, as the main scene manager drives it.
class IMainSceneUIManager : public ISceneUIManager {
public:
    // Opens the main panel: no show delay, animated, pushed on the history, not additive, the previous
    // panel not closed instantly, closing and opening at the same time.
    virtual void OpenMainPanel() = 0;
    // The alert display the rating popup carries for the rating prompt, or null when it carries none.
    virtual Engine::RatingPromptAlert* GetRatingPopupAlert() = 0;
};

} // namespace Kestro::Scene
