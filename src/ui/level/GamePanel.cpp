/*
 * Runs the in-level HUD, shown and hidden by routines. Showing it fills in the level number, keys,
 * coins and player name and arms the tutorial hint; after that, events move the distance bar, add
 * keys and report the level's end, while the frame update polls the coin count. The level's end
 * opens the win panel or the lose popup, the home button returns to the menu, and the back key or
 * an application pause opens the pause popup. The click switch and m_leftForHome decide whether
 * those exits still act.
 */
#include "ui/level/GamePanel.h"

#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/track/CollectibleKey.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/flow/ScreenFlow.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/KeyPop.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/level/CircularFeverGauge.h"
#include "ui/level/LevelGaugeProgression.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PausePopup.h"
#include "ui/level/VsPlayerGauge.h"
#include "ui/level/VsPlayerInfo.h"
#include "ui/level/WinPanel.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Kestro::Scene::MainScene::UI {

using Kestro::UI::MoveAndFadeRect;

namespace {

bool InGame() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->gameState() == GameState::InGame;
}

} // namespace

int GamePanel::m_keyCollectedInLevel() const {
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    return level ? level->keyCollected() : 0;
}

void GamePanel::OnCreate() {
    AUIPanel::OnCreate();
    // Everything starts hidden without animation, so the first show has a hidden state to move in
    // from.
    ResetToHiddenValue();
    Listen(m_homeBtn, [this] { OnClickHomeBtn(); });
    Listen(GameManager::onLevelEnd.In(world()), [this](bool win) { OnLevelEnd(win); });
    Listen(CollectibleKey::onKeyCollected.In(world()), [this] { OnKeyCollected(); });
    // An idle time of -1 switches the idle hint off, and presses then need no listener. This is
    // decided once, at creation, so activating the hint object later does not add one.
    if (m_slideArea && m_timeWithoutInputToTutorial != -1 && Kestro::UI::IsActive(m_tutorialFade.get()))
        Listen(m_slideArea->onPointerDownAction, [this] { OnInputDoneResetTutorialTimer(); });
}

void GamePanel::OnEnable() {
    SetCanClick(true);
    // Cleared on each enabling; a flag left over from the last exit would make the next level's
    // end open nothing.
    m_leftForHome = false;
    // The subscription outlives a disable, so it is made only on the first enabling; adding it
    // each time would update the bar several times per event. The callback tests its reference to
    // the panel before using it.
    if (!m_distanceSubscription)
        m_distanceSubscription =
            Level::onDistanceUpdate.In(world()).Add([self = Engine::Ref<GamePanel>(this)](float p) {
                if (self) self->OnLevelProgressionUpdate(p);
            });
    if (CircularFeverGauge* fever = m_circularFeverGauge.get()) fever->ResetAll();
}

void GamePanel::OnUpdate() {
    ShowLevelCoins();
}

void GamePanel::HideIfActive(MoveAndFadeRect* container, bool instant) {
    if (Kestro::UI::IsActive(container)) container->SetVisible(false, instant);
}

void GamePanel::ResetToHiddenValue() {
    SetContainersVisible(false, true);
    HideIfActive(m_tutorialFade.get(), true);
    HideIfActive(m_finisherTutorialFade.get(), true);
    HideIfActive(m_keyContainerMoveAndFade.get(), true);
    HideIfActive(m_feverGaugeMoveAndFade.get(), true);
}

Engine::Routine GamePanel::ShowPanelCR(float p_delay, bool p_instant) {
    // As on enabling: a show that cancels a hide in progress takes clicks again.
    SetCanClick(true);
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->HideTopCanvas<Kestro::UI::MoneyTopCanvas>();
    if (p_delay != 0) co_await Engine::WaitForSeconds(p_delay);
    // Counted wide: a count that has reached its ceiling still reads as a number.
    const std::int64_t levelNumber = static_cast<std::int64_t>(gameData().totalLevelDoneCount()) + 1;
    // Finished levels count from 0: with 4 done the text reads LEVEL 5 and the bar runs from 5 to
    // 6.
    if (Engine::Text* text = m_levelText.get()) text->setText("LEVEL " + std::to_string(levelNumber));
    // The bar runs from this level to the next.
    if (LevelGaugeProgression* gauge = m_levelGaugeProgression.get())
        gauge->SetTexts(std::to_string(levelNumber), std::to_string(levelNumber + 1));
    ShowHeldKeys();
    if (MoveAndFadeRect* fever = m_feverGaugeMoveAndFade.get(); Kestro::UI::IsActive(fever))
        fever->SetVisible(true, p_instant);
    if (Kestro::UI::CurrencyCounter* counter = m_currencyCounter.get())
        counter->SetCurrencyInstant(0, "", true, "0");
    // Has to be reset together with the counter. If the last level ended on 12 coins and 12 stayed
    // here, a new level reaching 12 would look already shown.
    m_shownLevelCoins = 0;
    OnLevelProgressionUpdate(0);
    SetContainersVisible(true, p_instant);
    // The hint after showing has its own delay and comes before the idle hint; with neither set,
    // no countdown starts.
    if (Kestro::UI::IsActive(m_tutorialFade.get())) {
        if (m_showTutorialOnShowPanel)
            StartTutorial(m_showTutorialDelay);
        else if (m_timeWithoutInputToTutorial != -1)
            StartTutorial(m_timeWithoutInputToTutorial);
    }
    const std::string& playerName = gameData().playerName();
    if (VsPlayerInfo* banner = m_vsPlayerInfo.get(); Kestro::UI::IsActive(banner)) banner->Init(playerName);
    if (VsPlayerGauge* gauge = m_vsPlayerGaugeInfo.get(); Kestro::UI::IsActive(gauge))
        gauge->Init(playerName);
    // An instant show has no movement to wait for and reports its end at once.
    if (!p_instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    OnShowFinished();
}

void GamePanel::ShowHeldKeys() {
    if (!Kestro::UI::IsActive(m_keyContainerMoveAndFade.get())) return;
    const int held = gameData().keyCount();
    // Slot i shows when at least i + 1 keys are held: with 2 keys, slots 0 and 1 show and slot 2
    // is hidden.
    for (std::size_t i = 0; i < m_hudKeys.size(); ++i)
        if (Kestro::UI::KeyPop* key = m_hudKeys[i].get())
            key->SetVisible(held >= static_cast<int>(i) + 1, true);
}

void GamePanel::StartTutorial(float timer) {
    m_tutorialTimer = timer;
    // Only one countdown may run, because two would both take the frame time off the same timer
    // and bring the hint in twice as fast.
    StopRoutine(m_showTutorialRoutine);
    m_showTutorialRoutine = StartRoutine(ShowTutorialCR());
}

Engine::Routine GamePanel::ShowTutorialCR() {
    // A hint still on screen is waited out first, so the countdown starts only once it has been
    // hidden.
    while (m_tutorialFade && m_tutorialFade->IsVisible())
        co_await Engine::NextFrame();
    while (m_tutorialFade) {
        // Tested before any time is taken off, so a delay of 0 shows the hint in the first pass.
        // Showing it ends the routine; a later hint needs a new one.
        if (m_tutorialTimer <= 0) {
            m_tutorialFade->SetVisible(true, false);
            co_return;
        }
        // The hint waits for play: time in the menus or after the end does not count.
        if (InGame()) m_tutorialTimer -= Engine::Time::deltaTime();
        // A held drag sends no new press, so movement is polled here as well to restart a set idle
        // time.
        if (InputControllers::InputManager::isMoving()) m_tutorialTimer = m_timeWithoutInputToTutorial;
        co_await Engine::NextFrame();
    }
}

// While the hint is hidden, a running countdown picks up the new timer value by itself. Once the
// hint has been shown that routine is over, so hiding it during play starts another.
void GamePanel::OnInputDoneResetTutorialTimer() {
    m_tutorialTimer = m_timeWithoutInputToTutorial;
    m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
    MoveAndFadeRect* hint = m_tutorialFade.get();
    if (!hint || !hint->IsVisible() || !gameObject().activeInHierarchy()) return;
    hint->SetVisible(false, false);
    // Outside play the hint is still hidden, but no new countdown follows.
    if (!InGame()) return;
    StopRoutine(m_showTutorialRoutine);
    m_showTutorialRoutine = StartRoutine(ShowTutorialCR());
}

void GamePanel::OnKeyCollected() {
    // A pickup while this HUD is off screen has no key row to show it in.
    if (!gameObject().activeInHierarchy() || !Kestro::UI::IsActive(m_keyContainerMoveAndFade.get())) return;
    StartRoutine(ShowCollectedKeyCR());
}

Engine::Routine GamePanel::ShowCollectedKeyCR() {
    // A hidden row is brought in before the key pops, so the pop is not lost on a row that is
    // still arriving; a row already there has its own wait.
    if (MoveAndFadeRect* row = m_keyContainerMoveAndFade.get(); row && !row->IsVisible()) {
        row->SetVisible(true, false);
        co_await Engine::WaitForSeconds(kKeyRowShowWait);
    } else {
        co_await Engine::WaitForSeconds(kKeyShowWait);
    }
    // The saved keys and those of this level, the new one included.
    const std::int64_t index = static_cast<std::int64_t>(gameData().keyCount()) + m_keyCollectedInLevel() - 1;
    // With 1 saved key and 1 from this level the index is 1 + 1 - 1 = 1, the second slot. Keys
    // beyond the end of the row have no slot and are passed over.
    if (index >= 0 && index < static_cast<std::int64_t>(m_hudKeys.size()))
        if (Kestro::UI::KeyPop* key = m_hudKeys[static_cast<std::size_t>(index)].get())
            key->SetVisible(true, false);
    // Either the row stays after a pickup, or it leaves again after the delay below.
    if (m_keyRemainsOnGet) co_return;
    co_await Engine::WaitForSeconds(m_hideKeyInHudDelay);
    if (MoveAndFadeRect* row = m_keyContainerMoveAndFade.get()) row->SetVisible(false, false);
}

void GamePanel::OnLevelProgressionUpdate(float p_value) {
    LevelGaugeProgression* gauge = m_levelGaugeProgression.get();
    if (!Kestro::UI::IsActive(gauge)) return;
    gauge->UpdateGauge(p_value);
    Engine::Image* car = m_carIndicator.get();
    // Written as a negated test so that NaN is turned away along with values above 1; the car then
    // stays where it was.
    if (!car || !(p_value <= 1)) return;
    Engine::RectTransform& rect = car->rectTransform();
    // The travel is centred on 0: progress 0 puts the car half the travel to the left, 0.5 in the
    // middle and 1 half the travel to the right. Its height is kept.
    rect.setAnchoredPosition(
        {p_value * kCarIndicatorTravel - kCarIndicatorTravel * 0.5f, rect.anchoredPosition().y});
}

void GamePanel::ShowLevelCoins() {
    // The level counts its coins; the counter follows, so the HUD shows what was picked up.
    Kestro::UI::CurrencyCounter* counter = m_currencyCounter.get();
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    // The count is polled each frame, but the counter hears of it only when it differs from the
    // last one shown.
    if (!counter || !level || level->softCurrencyCollected() == m_shownLevelCoins) return;
    m_shownLevelCoins = level->softCurrencyCollected();
    // A negative count is shown as 0; cast to unsigned as it is, it would wrap round to a huge
    // number.
    counter->UpdateDisplay(static_cast<std::uint64_t>(std::max(0, m_shownLevelCoins)));
}

void GamePanel::OnClickHomeBtn() {
    LeaveForHome();
}

void GamePanel::LeaveForHome() {
    // A second press while the exit is under way does nothing.
    if (m_leftForHome) return;
    SetCanClick(false);
    // Set before the return to the menu, so a level end raised on the way out opens no panel or
    // popup.
    m_leftForHome = true;
    Kestro::UI::AUIManager* manager = UIManager();
    if (!manager) return;
    ScreenFlow::ReturnToMenu(*manager);
}

void GamePanel::OnLevelEnd(bool win) {
    // A level left through the home button, or played without this HUD on screen, opens nothing.
    if (m_leftForHome || !gameObject().activeInHierarchy()) return;
    Kestro::UI::AUIManager* manager = UIManager();
    if (!manager) return;
    if (!win) {
        // The lose popup takes over: the back key goes to it, not to the home button under it.
        SetCanClick(false);
        manager->OpenPopup<LosePopup>()->Init(false);
        return;
    }
    manager->OpenPanel<WinPanel>()->Init();
}

// Lifts the refusal of clicks that the lost level put in place. Without it the HUD would come back
// into play with Pause still turned away.
void GamePanel::Revive() {
    SetCanClick(true);
    if (GameManager* game = GameManager::Instance()) game->Revive();
}

Engine::Routine GamePanel::HidePanelCR(float p_delay, bool p_instant) {
    // Clicks are refused from the start: a home press during a handover would skip the screen after it.
    SetCanClick(false);
    if (p_delay != 0) co_await Engine::WaitForSeconds(p_delay);
    if (Kestro::UI::AUIManager* manager = UIManager()) manager->HideTopCanvas<Kestro::UI::MoneyTopCanvas>();
    SetContainersVisible(false, p_instant);
    if (Kestro::UI::IsActive(m_tutorialFade.get())) {
        // The countdown stops before the hint is hidden, or it could bring the hint back while the
        // panel is leaving.
        StopRoutine(m_showTutorialRoutine);
        m_tutorialFade->SetVisible(false, p_instant);
    }
    if (Kestro::UI::IsActive(m_finisherTutorialFade.get())) {
        StopRoutine(m_showFinisherTutorialRoutine);
        m_finisherTutorialFade->SetVisible(false, p_instant);
    }
    HideIfActive(m_keyContainerMoveAndFade.get(), p_instant);
    HideIfActive(m_feverGaugeMoveAndFade.get(), p_instant);
    co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

bool GamePanel::OnBackAction() {
    Pause();
    return false;
}

// Coming back does nothing here, so play doesn't resume by itself under a pause popup that was
// opened on leaving.
void GamePanel::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

// Serves both the back key and an application pause, so it may be called at any moment and does
// nothing when the tests below fail. Refused clicks stand for a panel being hidden or a lost
// level, and the finisher counts as playing.
void GamePanel::Pause() {
    const GameManager* game = GameManager::Instance();
    const bool playing =
        game && (game->gameState() == GameState::InGame || game->gameState() == GameState::InFinisher);
    Kestro::UI::AUIManager* manager = UIManager();
    // Only over the HUD itself: a popup or a panel in front has the player's attention already.
    if (!playing || !manager || manager->activePopup || !gameObject().activeInHierarchy() || !CanClick() ||
        m_leftForHome)
        return;
    manager->OpenPopup<PausePopup>();
}

} // namespace Kestro::Scene::MainScene::UI
