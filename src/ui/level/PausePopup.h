#pragma once

#include "ui/framework/AClosablePopup.h"

namespace Kestro::Scene::MainScene::UI {

// Holds the level still while it is shown: RESUME (its close button, or the back key) goes on from the
// same moment, HOME leaves the level as the HUD's home button does. Game time stands still under it, so
// it shows and hides at once rather than through waits on that time.
class PausePopup : public Kestro::UI::AClosablePopup {
public:
    // Authored.
    Engine::Ref<Kestro::UI::PushButton> m_homeButton;

    bool isFreezing() const { return m_frozen; }

    void OnCreate() override;
    void OnDisable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void Freeze();
    void Thaw();
    void OnClickHome();

    bool m_frozen = false;
    float m_scaleToRestore = 1;
};

} // namespace Kestro::Scene::MainScene::UI
