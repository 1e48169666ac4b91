#pragma once

#include "gameplay/GameManager.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/AUIPanel.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kestro::InputControllers {
class SlideArea;
}

namespace Kestro::UI {
class CurrencyCounter;
class KeyPop;
class MoveAndFadeRect;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

class CircularFeverGauge;
class LevelGaugeProgression;
class VsPlayerGauge;
class VsPlayerInfo;

// The in-level HUD: level number, progress bar, keys, coin counter, idle hint and home button; it turns the
// end of a level into the win panel or the lose popup.
class GamePanel : public Kestro::UI::AUIPanel {
public:
    static constexpr int kMaxHeldKeys = GameManager::kMaxHeldKeys;
    // The car marker runs over the bar's width, from its left end to its right end.
    static constexpr float kCarIndicatorTravel = 600;
    static constexpr float kKeyRowShowWait = 0.5f;
    static constexpr float kKeyShowWait = 0.15f;

    // Authored.
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_tutorialFade;
    Engine::Ref<InputControllers::SlideArea> m_slideArea;
    bool m_showTutorialOnShowPanel = false;
    float m_showTutorialDelay = 0;
    float m_timeWithoutInputToTutorial = 0; // -1: no idle hint
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_finisherTutorialFade;
    bool m_showFinisherTutorialOnFinisher = true;
    float m_showFinisherTutorialDelay = 0;
    float m_timeWithoutInputToTutorialFinisher = 0;
    Engine::Ref<Engine::Text> m_levelText;
    Engine::Ref<LevelGaugeProgression> m_levelGaugeProgression;
    Engine::Ref<Engine::Image> m_carIndicator;
    Engine::Ref<VsPlayerInfo> m_vsPlayerInfo;
    Engine::Ref<VsPlayerGauge> m_vsPlayerGaugeInfo;
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_keyContainerMoveAndFade;
    std::vector<Engine::Ref<Kestro::UI::KeyPop>> m_hudKeys;
    bool m_keyRemainsOnGet = true;
    float m_hideKeyInHudDelay = 2.5f;
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_feverGaugeMoveAndFade;
    Engine::Ref<CircularFeverGauge> m_circularFeverGauge;
    Engine::Ref<Kestro::UI::CurrencyCounter> m_currencyCounter;
    Engine::Ref<Kestro::UI::PushButton> m_homeBtn;

    void Init() {}
    // Puts the failed attempt back in play.
    void Revive();
    // What the home button does: back to the main panel under the fade, the level given up.
    void LeaveForHome();

    // Keys picked up in the current level.
    int m_keyCollectedInLevel() const;
    float tutorialTimer() const { return m_tutorialTimer; }
    bool leftForHome() const { return m_leftForHome; }

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void ResetToHiddenValue() override;
    Engine::Routine ShowPanelCR(float p_delay, bool p_instant) override;
    // The blocker is lifted when the panel is enabled instead.
    void OnShowFinished() override {}
    Engine::Routine HidePanelCR(float p_delay, bool p_instant) override;
    // The back key pauses a level being played instead of leaving it.
    bool OnBackAction() override;
    // A player coming back to the game finds it paused, not a car running on.
    void OnApplicationPause(bool paused) override;

private:
    void ShowHeldKeys();
    void StartTutorial(float timer);
    Engine::Routine ShowTutorialCR();
    void OnInputDoneResetTutorialTimer();
    void OnKeyCollected();
    Engine::Routine ShowCollectedKeyCR();
    void OnLevelProgressionUpdate(float p_value);
    void OnClickHomeBtn();
    void Pause();
    void OnLevelEnd(bool win);
    void ShowLevelCoins();
    static void HideIfActive(Kestro::UI::MoveAndFadeRect* container, bool instant);

    Engine::RoutineHandle m_showTutorialRoutine;
    Engine::RoutineHandle m_showFinisherTutorialRoutine;
    float m_tutorialTimer = 0;
    float m_tutorialFinisherTimer = 0;
    // Set by the home button: the level is being left, so its end opens nothing.
    bool m_leftForHome = false;
    int m_shownLevelCoins = 0;

    // Taken when the panel is first enabled, and kept from then on.
    Engine::Subscription m_distanceSubscription;
};

} // namespace Kestro::Scene::MainScene::UI
