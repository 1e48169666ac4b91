#pragma once

#include "core/ASceneManager.h"

namespace Kestro::Scene {

// The main scene's manager: opens the main panel once the configuration is ready.
class MainSceneManager : public ASceneManager {
public:
    void CloseActivePopup(bool force);
    void OnQuit() override;

    void OnCreate() override;
    void OnStart() override;

protected:
    IMainSceneUIManager* UI() const override;

private:
    void OpenMainPanel();

    Engine::Subscription m_configReadySubscription;
};

} // namespace Kestro::Scene
