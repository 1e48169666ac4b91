#include "gameplay/flow/LevelFlowStandIn.h"

#include "gameplay/GameManager.h"
#include "gameplay/effects/FXManager.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/input/TapTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <memory>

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
        m_endedAt = -1;
        const bool ready = !manager->inLoading() && manager->level();
        ShowHint(ready ? "TAP TO PLAY" : nullptr);
        const auto at = InputControllers::InputManager::touchPosition();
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
    m_continuing = true;
    ShowHint(nullptr);
    FXManager* fx = FXManager::Instance();
    if (fx) {
        auto covered = std::make_shared<bool>(false);
        FXManager::onFadeInFinishedAction.Add([covered] { *covered = true; });
        fx->FadeIn();
        co_await Engine::WaitUntil([covered] { return *covered; });
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->setGameState(GameState::InMenu);
        manager->SetTargetLevelAndLoadLevel();
        co_await Engine::WaitUntil(
            [] { return !GameManager::Instance() || !GameManager::Instance()->inLoading(); });
    }
    if (FXManager* after = FXManager::Instance()) after->FadeOut();
    m_continuing = false;
}

} // namespace Kestro
