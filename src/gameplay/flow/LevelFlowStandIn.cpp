/*
 * Reads the game state once a frame and turns taps into steps of the game's flow. A tap in the
 * menu starts the level; after the end, a delayed hint and a fresh tap start a routine that covers
 * the screen, loads a level and uncovers it. While that routine runs, m_continuing keeps OnUpdate
 * from acting.
 */
#include "gameplay/flow/LevelFlowStandIn.h"

#include "gameplay/GameManager.h"
#include "gameplay/effects/FXManager.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/TapTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace Kestro {

void LevelFlowStandIn::ShowHint(const char* text) {
    Engine::Text* hint = m_hint.get();
    if (!hint) return;
    hint->gameObject().SetActive(text != nullptr);
    if (text) hint->setText(text);
}

void LevelFlowStandIn::OnUpdate() {
    GameManager* manager = GameManager::Instance();
    if (!manager || m_continuing) return;
    const bool tapped = InputControllers::InputManager::touchUp();
    switch (manager->gameState()) {
    case GameState::InMenu: {
        // A negative time means no end has been seen yet, so the next EndGame frame stamps its
        // own.
        m_endedAt = -1;
        const bool ready = !manager->inLoading() && manager->level();
        ShowHint(ready ? "TAP TO PLAY" : nullptr);
        const auto at = InputControllers::InputManager::touchPosition();
        // A tap on an enabled TapTarget belongs to that target and must not start the game as
        // well.
        if (ready && tapped && !InputControllers::TapTarget::AnyUnder({at.x, at.y})) manager->StartGame();
        break;
    }
    case GameState::EndGame:
        if (m_endedAt < 0) {
            m_endedAt = Engine::Time::time();
            m_pressSeenAfterEnd = false;
        }
        if (Engine::Time::time() - m_endedAt < kContinueDelay) break;
        ShowHint("TAP TO CONTINUE");
        // Only a press made after the hint shows counts, not the release of the steering finger.
        m_pressSeenAfterEnd |= InputControllers::InputManager::touchDown();
        if (tapped && m_pressSeenAfterEnd) StartRoutine(ContinueAfterTheEnd());
        break;
    default:
        ShowHint(nullptr);
        break;
    }
}

Engine::Routine LevelFlowStandIn::ContinueAfterTheEnd() {
    // The wait conditions capture only `this` (see WaitUntil).
    m_continuing = true;
    // With no FXManager there is no fade to wait for, so the screen counts as covered at once.
    m_covered = FXManager::Instance() == nullptr;
    ShowHint(nullptr);
    if (!m_covered) {
        FXManager::onFadeInFinishedAction.Add([self = Engine::Ref<LevelFlowStandIn>(this)] {
            if (self) self->m_covered = true;
        });
        FXManager::Instance()->FadeIn();
    }
    // The second condition ends the wait if the FXManager disappears during the fade and so cannot
    // report its end.
    co_await Engine::WaitUntil([this] { return m_covered || !FXManager::Instance(); });
    if (GameManager::Instance()) {
        GameManager::Instance()->setGameState(GameState::InMenu);
        GameManager::Instance()->SetTargetLevelAndLoadLevel();
    }
    co_await Engine::WaitUntil(
        [] { return !GameManager::Instance() || !GameManager::Instance()->inLoading(); });
    if (FXManager::Instance()) FXManager::Instance()->FadeOut();
    m_continuing = false;
}

} // namespace Kestro
