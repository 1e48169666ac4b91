/*
 * Runs the round of play: choose a level, load it over several frames, start it, and settle its
 * end once. State changes and events are the links to the rest of the game, Level among them, so
 * the order matters: the state is set first, then saved values are changed, then the event goes
 * out. m_currentLevelIndex ties the parts together, as the loaded level, the counters and the best
 * stars all refer to it.
 */
#include "gameplay/GameManager.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "data/SaturatingCount.h"
#include "gameplay/EarnedStars.h"
#include "gameplay/Level.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/services/Haptics.h"

#include <algorithm>
#include <cstdint>

namespace Kestro {

const char* GameStateName(GameState state) {
    switch (state) {
    case GameState::InMenu:
        return "InMenu";
    case GameState::InShop:
        return "InShop";
    case GameState::InGame:
        return "InGame";
    case GameState::InFinisher:
        return "InFinisher";
    case GameState::EndGame:
        return "EndGame";
    }
    // Reached by a number outside the named states, which a 32-bit enum can hold.
    return "?";
}

void GameManager::setGameState(GameState state) {
    if (state == m_gameState) return;
    const GameState previous = m_gameState;
    // Listeners to the exit still read the old state from gameState(), and listeners to the entry
    // read the new one. Setting the state it already has fires neither event.
    OnStateExit.In(world()).Invoke(previous);
    m_gameState = state;
    OnStateEnter.In(world()).Invoke(state);
}

void GameManager::OnStart() {
    // A second manager in the scene loads nothing, so two levels are not started side by side.
    if (Instance() != this) return;
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized()) {
        SetTargetLevelAndLoadLevel();
        return;
    }
    // The configuration holds the count of levels to skip, so choosing a level waits for it. The
    // Ref covers a manager destroyed before the configuration arrives.
    m_configReady = config.onInitialized.Add([ref = Engine::Ref<GameManager>(this)] {
        if (ref) ref->SetTargetLevelAndLoadLevel();
    });
}

// With 10 levels, 10 reached and 3 to skip, the cycle is 7 long: 9 later wins give 3 + 9 % 7 = 5.
// A skip count that is negative or leaves no level counts as 0, so the modulo never divides by 0.
int GameManager::DefaultTargetIndex(int levelCount, int progression, int postGameDone, int skipCount) {
    if (levelCount <= 0) return 0;
    if (progression < levelCount) return progression;
    const int skip = skipCount < levelCount && skipCount > 0 ? skipCount : 0;
    const int cycle = levelCount - skip;
    const int done = postGameDone < 0 ? 0 : postGameDone;
    return skip + done % cycle;
}

void GameManager::SetTargetLevelAndLoadLevel() {
    const auto& levels = ApplicationManager::assets().levels();
    // The flag stays set until LoadLevel finishes, so a second request meanwhile is dropped and
    // not queued.
    if (m_inLoading || levels.empty()) return;
    m_inLoading = true;
    if (rehearsal()) {
        StartRoutine(LoadLevel(m_rehearsedLevel));
        return;
    }
    const GameDatas& datas = ApplicationManager::datas();
    // Without the replay service the default index is the answer.
    const int index = DefaultTargetIndex(static_cast<int>(levels.size()), datas.levelProgression(),
                                         datas.postGameLevelDoneCount(),
                                         ApplicationManager::config().meta.onBoardingGameLevelToSkipCount);
    StartRoutine(LoadLevel(index));
}

Engine::Routine GameManager::LoadLevel(int index) {
    if (Level* old = m_currentLevel.get()) Engine::Destroy(&old->gameObject());
    co_await Engine::NextFrame();
    // Set before the level is created, because Level::OnStart draws its upgrade from this index.
    m_currentLevelIndex = index;
    const Engine::Prefab& prefab = CatalogueLevel(index);
    Engine::GameObject* object = nullptr;
    try {
        object = &Engine::Instantiate(prefab);
    } catch (const Engine::DataError& error) {
        // A level file broken since the start: stop as the start does for one, the player's data saved.
        Engine::Log::Error(error.what());
        world().RaiseExitCode(2);
        world().RequestQuit();
        co_return;
    }
    m_currentLevel = object->GetComponent<Level>();
    co_await Engine::NextFrame();
    // Cleared before the event, so a listener may ask for the next load at once.
    m_inLoading = false;
    onLevelLoaded.In(world()).Invoke();
}

void GameManager::StartGame() {
    setGameState(GameState::InGame);
    onLevelStart.In(world()).Invoke();
}

void GameManager::Revive() {
    // Leaving EndGame opens the way for a new end report; without it the revived run could be
    // neither won nor failed.
    setGameState(GameState::InGame);
    onRevive.In(world()).Invoke();
}

bool GameManager::RefuseEndReport(const char* report) const {
    if (m_gameState != GameState::EndGame) return false;
    Engine::Log::Debug("GameManager: ", report, " dropped, the level has already ended");
    return true;
}

void GameManager::UpdateLevelCounters() {
    GameDatas& datas = ApplicationManager::datas();
    // Winning the level at the saved progress moves it on; any other win counts as a replay. With
    // 10 levels and 3 to skip, winning index 9 gives progress 10 and 0 replays, so index 3 comes
    // next; winning that makes 1 replay and leads to index 4.
    if (datas.levelProgression() == m_currentLevelIndex) {
        datas.setLevelProgression(SaturatingAdd(datas.levelProgression(), 1));
        datas.setPostGameLevelDoneCount(0);
    } else {
        datas.setPostGameLevelDoneCount(SaturatingAdd(datas.postGameLevelDoneCount(), 1));
    }
    datas.setTotalLevelDoneCount(SaturatingAdd(datas.totalLevelDoneCount(), 1));
}

const Engine::Prefab& GameManager::CatalogueLevel(int index) {
    const auto& levels = ApplicationManager::assets().levels();
    const int count = static_cast<int>(levels.size());
    // In C++ the remainder keeps the sign, hence the second step: of 5 levels, -1 gives 4 and 7
    // gives 2. An empty catalogue would divide by zero, so callers check for it first.
    return levels[static_cast<std::size_t>(((index % count) + count) % count)];
}

void GameManager::KeepBestStars() {
    const Level* level = m_currentLevel.get();
    if (!level || ApplicationManager::assets().levels().empty()) return;
    // Filed under the level's name, not its index, so a reordered catalogue keeps each result with
    // its level.
    ApplicationManager::datas().bestStars().Record(CatalogueLevel(m_currentLevelIndex).name,
                                                   EarnedStars::OfWin(*level).count());
}

std::uint64_t GameManager::WinReward(const Level& level) {
    // Both terms are counts of at least 0; a wide sum cannot overflow whatever the configuration says.
    return static_cast<std::uint64_t>(std::max(0, ApplicationManager::config().meta.levelEarning)) +
           static_cast<std::uint64_t>(std::max(0, level.softCurrencyCollected()));
}

// Paid with the counters, in the same save: a win the file counts is a win it has paid, whatever screen
// the player leaves from or however the process ends.
void GameManager::PayWin() {
    const Level* level = m_currentLevel.get();
    if (!level) return;
    GameDatas& datas = ApplicationManager::datas();
    // Summed wide, so a count read from a damaged file cannot overflow on its way to the cap.
    const std::int64_t held = static_cast<std::int64_t>(datas.keyCount()) + level->keyCollected();
    // Holding 2 keys and picking up 2 leaves 3; the extra key is dropped.
    datas.setKeyCount(static_cast<int>(std::clamp<std::int64_t>(held, 0, kMaxHeldKeys)));
    ApplicationManager::AddSoftCurrency(WinReward(*level));
}

void GameManager::LevelWon() {
    if (RefuseEndReport("a win")) return;
    // Entering EndGame first makes a further report from a listener bounce off RefuseEndReport.
    // onLevelEnd goes out last, so its listeners see the counters and balance with this win
    // included.
    setGameState(GameState::EndGame);
    if (!rehearsal()) {
        UpdateLevelCounters();
        KeepBestStars();
        PayWin();
    }
    Engine::Haptics::Play(Engine::HapticType::Success);
    onLevelEnd.In(world()).Invoke(true);
}

void GameManager::LevelFailed() {
    if (RefuseEndReport("a failure")) return;
    setGameState(GameState::EndGame);
    Engine::Haptics::Play(Engine::HapticType::Failure);
    onLevelEnd.In(world()).Invoke(false);
}

void GameManager::SetCurrentVirtualCamera(Engine::VirtualCamera* virtualCamera) {
    // Lowering comes before raising so that choosing the current camera again leaves it raised.
    // Null leaves no camera raised by this manager.
    if (Engine::VirtualCamera* current = m_currentVirtualCamera.get()) current->setPriority(0);
    m_currentVirtualCamera = virtualCamera;
    if (virtualCamera) virtualCamera->setPriority(kCurrentCameraPriority);
}

} // namespace Kestro
