#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ui/framework/AUIPanel.h"

#include <vector>

namespace Engine {
// These types are only held through Ref here, so forward declarations are enough; code that calls
// into them has to include their own headers.
class CanvasGroup;
class Image;
class Text;
class VirtualCamera;
} // namespace Engine

namespace Kestro::InputControllers {
class SlideArea;
}

namespace Kestro::UI {
class MoveAndFadeRect;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

class LevelProgressionContainer;

// The main menu and root panel: player name and rank, level progression, keys, start, shop and settings.
// Once a day, when it has finished showing, it offers a free item (or coins) in the item unlock popup.
class MainPanel : public Kestro::UI::AUIPanel {
public:
    static constexpr float kModalShowSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kShowWaitSeconds = 0.5f;
    static constexpr int kMenuCameraPriority = 100;

    // Authored.
    Engine::Ref<Engine::Image> m_modalImg;
    Engine::Ref<Engine::VirtualCamera> m_mainMenuVCam;
    Engine::Ref<Engine::CanvasGroup> m_containerFadeCanvasGroup;
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_playerContainerMoveAndFade;
    Engine::Ref<Engine::Text> m_playerNameText;
    Engine::Ref<Engine::Text> m_playerRankText;
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_levelProgressionContainerMoveAndFade;
    Engine::Ref<LevelProgressionContainer> m_levelProgressionContainer;
    std::vector<Engine::Ref<Engine::Image>> m_keyImgArray;
    bool m_useSlideAreaToStart = false;
    Engine::Ref<InputControllers::SlideArea> m_slideArea;
    Engine::Ref<Kestro::UI::PushButton> m_startBtn;
    Engine::Ref<Kestro::UI::PushButton> m_shopBtn;
    Engine::Ref<Kestro::UI::PushButton> m_settingsBtn;

    // Refreshes the player block (name and rank).
    void UpdatePlayerInfos();

    void OnCreate() override;
    void OnEnable() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    void OnShowFinished() override;
    Engine::Routine HidePanelCR(float delay, bool instant) override;

private:
    void UpdateMainMenuBtns();
    void UpdateCurrentKeys();
    void UpdateNotifications();
    void LaunchOneTimeOffer();
    void OnClickStartBtn();
    void OnClickShopBtn();
    void OnClickSettingsBtn();
    void ListenToSlideToStart();
    void StopListeningToSlideToStart();
    void SetModalAlpha(float alpha, bool instant, float duration);
    void SetContentAlpha(float alpha, bool instant);
    void SetBlocksVisible(bool visible, bool instant);

    Engine::Color m_modalColor = Engine::Color::Clear();
    // Heard only while the menu waits for a slide to start.
    Engine::Subscription m_slideSubscription;
};

} // namespace Kestro::Scene::MainScene::UI
