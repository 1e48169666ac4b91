#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/services/RatingPrompt.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Kestro {

class GameConfig;
class GameAssets;
class GameDatas;

namespace Scene {
class ASceneManager;
}

// The one persistent object: boots the application in its fixed order, hands out the configuration,
// the catalogue and the player data, owns the currency operations and schedules the saves.
class ApplicationManager : public Engine::Component {
public:
    // Runs before every other component, in every hook.
    static constexpr int kExecutionOrder = -10000;
    static constexpr float kSaveDelaySeconds = 1.0f;
    // Where the clock runs far ahead of the wall (headless), timed saves come at most this often on the
    // wall clock; the data still reaches the disk at every pause and at quit.
    static constexpr double kLeastWallSecondsBetweenPacedSaves = 0.25;
    // The debug log lines of the currency operations start so: "currency: soft +250 = 1250".
    static constexpr const char* kCurrencyChannel = "currency: ";

    ApplicationManager(std::shared_ptr<GameConfig> gameConfig, std::shared_ptr<GameAssets> gameAssets,
                       std::shared_ptr<GameDatas> gameDatas);
    ~ApplicationManager() override;

    int executionOrder() const override { return kExecutionOrder; }

    static GameConfig& config();
    static GameAssets& assets();
    static GameDatas& datas();
    static bool isInitialized();
    static ApplicationManager* singleton();

    static Scene::ASceneManager* currentSceneManager();
    static void SetCurrentSceneManager(Scene::ASceneManager* sceneManager);

    static void AddSoftCurrency(std::uint64_t amount);
    static void RemoveSoftCurrency(std::uint64_t amount);
    static void AddHardCurrency(std::uint64_t amount);
    static void RemoveHardCurrency(std::uint64_t amount);

    // Asks for the data to be written within kSaveDelaySeconds: the first request after a write sets the
    // time and later ones leave it, so saves come at most once a second and no change waits longer.
    static void SaveGameDatas();
    static float timeBeforeSave();
    static bool canWatchRewardedVideo();
    static void Quit();

    // Launch and time tracking.
    static std::uint32_t utcTime();
    static std::uint32_t utcLaunchTime();
    static bool utcInitialized();
    static std::chrono::sys_seconds ConvertTimeStampToDateTime(std::uint32_t timeStamp);
    static void CheckAppLaunchTimes();
    static void CheckAppFocusTimes();
    static void SetupOffineEarningValues();

    static inline const Engine::ClassEvent<std::uint64_t> onSoftChange;
    static inline const Engine::ClassEvent<std::uint64_t> onHardChange;
    static inline const Engine::ClassEvent<bool> onRewardedVideoAvailabilityChange;

    bool lastRewardedVideoAvailable = false;
    // Authored: whether a reward offer can be granted at all.
    void SetRewardedAvailable(bool available) { m_isRewardedAvailable = available; }
    // Authored: the store-rating prompt configured at start-up.
    void SetRatingPrompt(Engine::RatingPrompt* prompt) { m_ratingPrompt = prompt; }
    // 0, the default, saves as soon as a timed save is due.
    void setLeastWallSecondsBetweenSaves(double seconds) { m_leastWallSecondsBetweenSaves = seconds; }
    double leastWallSecondsBetweenSaves() const { return m_leastWallSecondsBetweenSaves; }
    static Engine::RatingPrompt* ratingPrompt();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool isLiveInstance() const;
    void OnDatasLoaded();
    Engine::Routine LoadRoutine();
    Engine::Routine RewardAvailabilityPoll();
    void ApplyFrameRate();
    void SubscribeToScenes();
    bool TooSoonOnTheWallClock() const;

    std::shared_ptr<GameConfig> m_gameConfig;
    std::shared_ptr<GameAssets> m_gameAssets;
    std::shared_ptr<GameDatas> m_gameDatas;
    Engine::Ref<Engine::RatingPrompt> m_ratingPrompt;
    double m_leastWallSecondsBetweenSaves = 0;
    std::chrono::steady_clock::time_point m_lastTimedSave{};
    bool m_isRewardedAvailable = false;
    Engine::Subscription m_loadCompleteSubscription;
    Engine::Subscription m_sceneLoadedSubscription;
    Engine::Subscription m_sceneReadySubscription;
};

} // namespace Kestro
