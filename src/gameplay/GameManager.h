#pragma once

#include "core/Singleton.h"
#include "gameplay/GameState.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <cstdint>

namespace Engine {
struct Prefab;
class VirtualCamera;
} // namespace Engine

namespace Kestro {

class Level;

// The scene-local manager of play: the game state, the start and end of every level, which level is
// played next and its loading, the saved level counters, and which virtual camera is raised.
class GameManager : public Singleton<GameManager> {
public:
    static inline const Engine::ClassEvent<> onLevelLoaded;
    static inline const Engine::ClassEvent<> onLevelStart;
    static inline const Engine::ClassEvent<> onRevive;
    static inline const Engine::ClassEvent<bool> onLevelEnd;
    static inline const Engine::ClassEvent<GameState> OnStateExit;
    static inline const Engine::ClassEvent<GameState> OnStateEnter;

    static constexpr int kCurrentCameraPriority = 10;
    // Keys the player can hold between levels; more picked up are not kept.
    static constexpr int kMaxHeldKeys = 3;

    // The coins a won level pays: the configured earning and the coins picked up on the way.
    static std::uint64_t WinReward(const Level& level);

    // Set before its first frame for a rehearsal: the manager plays this level of the catalogue and
    // leaves the player's saved counters as they are.
    int m_rehearsedLevel = -1;
    bool rehearsal() const { return m_rehearsedLevel >= 0; }

    GameState gameState() const { return m_gameState; }
    void setGameState(GameState state);
    Level* level() const { return m_currentLevel.get(); }
    int currentLevelIndex() const { return m_currentLevelIndex; }
    bool inLoading() const { return m_inLoading; }
    Engine::VirtualCamera* currentVirtualCamera() const { return m_currentVirtualCamera.get(); }

    void StartGame();
    void LevelWon();
    void LevelFailed();
    void Revive();
    void SetTargetLevelAndLoadLevel();
    void SetCurrentVirtualCamera(Engine::VirtualCamera* virtualCamera);

    // The level after the saved progress: catalogue order until every level was reached, then the
    // levels past the onboarding ones, cyclically.
    static int DefaultTargetIndex(int levelCount, int levelProgression, int postGameLevelDoneCount,
                                  int onBoardingSkipCount);

    void OnStart() override;

private:
    Engine::Routine LoadLevel(int index);
    void UpdateLevelCounters();
    void KeepBestStars();
    void PayWin();
    // The catalogue's level at `index`, counted round the catalogue (which is not empty).
    static const Engine::Prefab& CatalogueLevel(int index);
    // A level already ended reports nothing more, so it is never both won and failed.
    bool RefuseEndReport(const char* report) const;

    GameState m_gameState = GameState::InMenu;
    bool m_inLoading = false;
    Engine::Ref<Level> m_currentLevel;
    int m_currentLevelIndex = 0;
    Engine::Ref<Engine::VirtualCamera> m_currentVirtualCamera;
    Engine::Subscription m_configReady;
};

} // namespace Kestro
