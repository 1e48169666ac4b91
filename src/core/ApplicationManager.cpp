/*
 * Runs the process-wide application object, which holds the configuration, assets and player data,
 * changes the currency balances, times the saves and tracks launches. The first instance becomes
 * the live one and later ones destroy themselves, so the lifecycle hooks check isLiveInstance
 * before they act. Start-up goes from OnCreate to OnStart, which loads the data, then to
 * OnDatasLoaded and LoadRoutine. A balance change updates the data, sets a save deadline and
 * raises an event; OnUpdate saves when the deadline runs out, while pause, quit and destruction
 * save at once.
 */
#include "core/ApplicationManager.h"

#include "core/ASceneManager.h"
#include "core/ApplicationServices.h"
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "core/UtcClock.h"
#include "data/GameDatas.h"
#include "data/SaturatingCount.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/RatingPrompt.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Kestro {

namespace {
// The state the application manager keeps for the whole process.
Engine::Ref<ApplicationManager> s_singleton;
Engine::Ref<Scene::ASceneManager> s_currentSceneManager;
float s_timeBeforeSave = 0; // above 0 while a save is due
// The base that utcTime adds elapsed seconds to; 0 until CheckAppLaunchTimes has run.
std::uint32_t s_utcLaunchTime = 0;
bool s_utcInitialized = false;

// Every change of a balance on the debug log's "currency" channel, so a long run can be audited.
void LogPayment(const char* change, std::uint64_t amount, std::uint64_t balance) {
    Engine::Log::Debug(ApplicationManager::kCurrencyChannel, change, amount, " = ", balance);
}

// The accessors for configuration, assets and data go through here, so using them without a live
// manager throws instead of following a null pointer. Code that may run at such a time can ask
// isInitialized or singleton first.
ApplicationManager& Live() {
    ApplicationManager* live = s_singleton.get();
    if (!live) throw std::logic_error("the application manager is not running");
    return *live;
}

} // namespace

ApplicationManager::ApplicationManager(std::shared_ptr<GameConfig> gameConfig,
                                       std::shared_ptr<GameAssets> gameAssets,
                                       std::shared_ptr<GameDatas> gameDatas)
    : m_gameConfig(std::move(gameConfig)), m_gameAssets(std::move(gameAssets)),
      m_gameDatas(std::move(gameDatas)) {
    // Checked once here, because the accessors later dereference these pointers without a test.
    if (!m_gameConfig || !m_gameAssets || !m_gameDatas)
        throw std::invalid_argument(
            "the application manager needs its configuration, catalogue and player data");
}

ApplicationManager::~ApplicationManager() = default;

GameConfig& ApplicationManager::config() {
    return *Live().m_gameConfig;
}
GameAssets& ApplicationManager::assets() {
    return *Live().m_gameAssets;
}
GameDatas& ApplicationManager::datas() {
    return *Live().m_gameDatas;
}
bool ApplicationManager::isInitialized() {
    return static_cast<bool>(s_singleton);
}
ApplicationManager* ApplicationManager::singleton() {
    return s_singleton.get();
}
Engine::RatingPrompt* ApplicationManager::ratingPrompt() {
    ApplicationManager* live = s_singleton.get();
    return live ? live->m_ratingPrompt.get() : nullptr;
}
bool ApplicationManager::isLiveInstance() const {
    return s_singleton.get() == this;
}

Scene::ASceneManager* ApplicationManager::currentSceneManager() {
    return s_currentSceneManager.get();
}
void ApplicationManager::SetCurrentSceneManager(Scene::ASceneManager* sceneManager) {
    s_currentSceneManager = sceneManager;
}

void ApplicationManager::OnCreate() {
    // A second instance leaves before it touches any shared state. As isLiveInstance stays false
    // for it, its own OnDestroy neither saves nor clears the singleton.
    if (s_singleton) {
        Engine::Destroy(&gameObject());
        return;
    }
    m_gameDatas->ConnectApplication(world(), &ApplicationManager::utcTime,
                                    &ApplicationManager::SaveGameDatas);
    ApplicationServices::InitializeAnalytics();
    ApplicationServices::InitializeSocialSdk();
    // Must come before the poll is started below, since canWatchRewardedVideo answers false while
    // there is no singleton.
    s_singleton = this;
    // Statics outlive a manager, so a new one clears what an earlier one left. A leftover
    // s_utcInitialized would let a pause record a quit time before this run's launch time is
    // known.
    s_timeBeforeSave = 0;
    s_utcLaunchTime = 0;
    s_utcInitialized = false;
    Engine::DontDestroyOnLoad(gameObject());
    SubscribeToScenes();
    m_gameConfig->Inititialize(world());
    StartRoutine(RewardAvailabilityPoll());
}

void ApplicationManager::OnStart() {
    if (!isLiveInstance()) return;
    // Subscribed before the load starts, so a load that finishes within the call is not missed.
    m_loadCompleteSubscription = GameDatas::onLoadComplete.In(world()).Add([this] { OnDatasLoaded(); });
    m_gameDatas->LoadDatas();
}

void ApplicationManager::OnDatasLoaded() {
    // Dropped at the first completion, so a later load doesn't count another session.
    m_loadCompleteSubscription.Reset();
    StartRoutine(LoadRoutine());
}

Engine::Routine ApplicationManager::LoadRoutine() {
    ApplicationServices::SetHapticsEnabled(m_gameDatas->isVibrationActive());
    co_await Engine::NextFrame();
    if (Engine::RatingPrompt* prompt = m_ratingPrompt.get())
        ApplicationServices::ConfigureRatingPrompt(*prompt);
    m_gameAssets->CopyCategoryTypesToItems();
    m_gameDatas->setSessionCount(SaturatingAdd(m_gameDatas->sessionCount(), 1u));
    m_gameDatas->LoadSettings();
    ApplyFrameRate();
    CheckAppLaunchTimes();
}

void ApplicationManager::ApplyFrameRate() {
    Engine::Application::setTargetFrameRate(m_gameConfig->application.targetFrameRate);
    // The rate is read back because the platform may apply another than the one asked for. At 60
    // the physics step becomes 1/60 second; at 0 or below the step stays as it was, which also
    // avoids a division by zero.
    const int inForce = Engine::Application::targetFrameRate();
    if (inForce > 0) Engine::Time::setFixedDeltaTime(1.f / static_cast<float>(inForce));
}

Engine::Routine ApplicationManager::RewardAvailabilityPoll() {
    for (;;) {
        const bool available = canWatchRewardedVideo();
        // Listeners hear about changes only, not about every check, and a change can reach them up
        // to a second late.
        if (available != lastRewardedVideoAvailable) {
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange.In(world()).Invoke(available);
        }
        co_await Engine::WaitForSeconds(1.f);
    }
}

void ApplicationManager::OnUpdate() {
    if (!isLiveInstance() || s_timeBeforeSave <= 0) return;
    // Unscaled time keeps the deadline running while the game's time scale is 0.
    s_timeBeforeSave -= Engine::Time::unscaledDeltaTime();
    if (s_timeBeforeSave > 0) return;
    if (TooSoonOnTheWallClock()) {
        // The smallest positive normal float keeps the value above 0, which the check at the top
        // of OnUpdate needs to come back here. It also stops SaveGameDatas from starting a full
        // new delay.
        s_timeBeforeSave = std::numeric_limits<float>::min(); // still due: looked at again next frame
        return;
    }
    m_gameDatas->SaveDatas();
    // Set for timed saves alone, so a save on pause doesn't push the next timed one back.
    m_lastTimedSave = std::chrono::steady_clock::now();
    // A write that failed is tried again a second later, for as long as it takes.
    if (m_gameDatas->dirty) s_timeBeforeSave = kSaveDelaySeconds;
}

bool ApplicationManager::TooSoonOnTheWallClock() const {
    const std::chrono::duration<double> sinceLast = std::chrono::steady_clock::now() - m_lastTimedSave;
    return sinceLast.count() < m_leastWallSecondsBetweenSaves;
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (!isLiveInstance()) return;
    Engine::Log::Info("OnApplicationPause : ", paused ? "True" : "False");
    if (paused) {
        // This saves too, but returns early while the launch time is unknown; the save after it
        // covers that case.
        SetupOffineEarningValues();
        m_gameDatas->SaveDatas();
    } else if (s_utcInitialized) {
        CheckAppFocusTimes();
    } else {
        CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnApplicationQuit() {
    if (!isLiveInstance()) return;
    SetupOffineEarningValues();
    m_gameDatas->SaveDatas();
}

void ApplicationManager::OnDestroy() {
    if (!isLiveInstance()) return;
    m_gameDatas->SaveDatas();
    // The last chance to save has gone: the process must not end as if all were kept.
    if (m_gameDatas->dirty) {
        Engine::Log::Error("the player's data could not be saved before the end of the run");
        world().RaiseExitCode(1);
    }
    // Cleared after the last save; from here on the accessors throw and isInitialized is false.
    s_singleton.reset();
}

void ApplicationManager::SubscribeToScenes() {
    m_sceneLoadedSubscription = world().onSceneLoaded.Add([](int) {});
    m_sceneReadySubscription = Scene::ASceneManager::onSceneReady.In(world()).Add([] {});
}

// The four balance methods share one order: change the data, log it, ask for a save, then raise
// the event, so listeners already find the new balance in the data. They need a live manager and
// throw without one.
void ApplicationManager::AddSoftCurrency(std::uint64_t amount) {
    GameDatas& data = datas();
    data.setSoftCurrency(SaturatingAdd(data.softCurrency(), amount));
    LogPayment("soft +", amount, data.softCurrency());
    SaveGameDatas();
    onSoftChange.In(Live().world()).Invoke(data.softCurrency());
}

void ApplicationManager::RemoveSoftCurrency(std::uint64_t amount) {
    GameDatas& data = datas();
    data.setSoftCurrency(SaturatingRemove(data.softCurrency(), amount));
    LogPayment("soft -", amount, data.softCurrency());
    SaveGameDatas();
    onSoftChange.In(Live().world()).Invoke(data.softCurrency());
}

void ApplicationManager::AddHardCurrency(std::uint64_t amount) {
    GameDatas& data = datas();
    data.setHardCurrency(SaturatingAdd(data.hardCurrency(), amount));
    LogPayment("hard +", amount, data.hardCurrency());
    SaveGameDatas();
    onHardChange.In(Live().world()).Invoke(data.hardCurrency());
}

void ApplicationManager::RemoveHardCurrency(std::uint64_t amount) {
    GameDatas& data = datas();
    data.setHardCurrency(SaturatingRemove(data.hardCurrency(), amount));
    LogPayment("hard -", amount, data.hardCurrency());
    SaveGameDatas();
    onHardChange.In(Live().world()).Invoke(data.hardCurrency());
}

// A deadline, not a wait restarted by each change: a stream of gains cannot hold the first one back.
void ApplicationManager::SaveGameDatas() {
    // A value of 0 or less means no save is due, so just the first change after a save starts the
    // delay.
    if (s_timeBeforeSave <= 0) s_timeBeforeSave = kSaveDelaySeconds;
}
float ApplicationManager::timeBeforeSave() {
    return s_timeBeforeSave;
}

bool ApplicationManager::canWatchRewardedVideo() {
    ApplicationManager* live = s_singleton.get();
    return live && live->m_isRewardedAvailable && ApplicationServices::HasNetworkConnection();
}

void ApplicationManager::Quit() {
    Engine::Application::Quit();
}

std::uint32_t ApplicationManager::utcTime() {
    const double elapsed = Engine::World::HasCurrent() ? Engine::Time::realtimeSinceStartup() : 0.0;
    // Whole seconds, rounded down: with a launch time of 1000 and 12.7 seconds elapsed the result
    // is 1012. Without a current world the elapsed part is 0.
    const auto wholeSeconds = static_cast<std::int64_t>(std::floor(std::max(elapsed, 0.0)));
    return UtcClock::ToTimeStamp(static_cast<std::int64_t>(s_utcLaunchTime) + wholeSeconds);
}

std::uint32_t ApplicationManager::utcLaunchTime() {
    return s_utcLaunchTime;
}
bool ApplicationManager::utcInitialized() {
    return s_utcInitialized;
}

std::chrono::sys_seconds ApplicationManager::ConvertTimeStampToDateTime(std::uint32_t timeStamp) {
    return UtcClock::ToDateTime(timeStamp);
}

void ApplicationManager::CheckAppLaunchTimes() {
    GameDatas& data = datas();
    const std::uint32_t now = UtcClock::Now();
    // A stored 0 stands for "never launched", so the first launch time is written once and then
    // kept.
    if (data.firstApplicationLaunchTime() == 0) data.setFirstApplicationLaunchTime(now);
    s_utcLaunchTime = now;
    // Whole calendar days, across years too, since the previous launch or return to the foreground.
    const std::int64_t dayDifference =
        UtcClock::DayNumber(now) - UtcClock::DayNumber(data.lastApplicationLaunchTime());
    // Launches on days 100 and 101 differ by 1 and extend the streak; a launch on day 103 after
    // that differs by 2 and restarts it at 1. A difference of 0, or a clock set back, leaves it
    // unchanged.
    if (dayDifference == 1)
        data.setConsecutiveDaysLaunches(SaturatingAdd(data.consecutiveDaysLaunches(), 1u));
    else if (dayDifference > 1)
        data.setConsecutiveDaysLaunches(1);
    // The next launch compares with this one, so two launches on one day count once.
    if (data.lastApplicationLaunchTime() != now) data.setLastApplicationLaunchTime(now);
    s_utcInitialized = true;
}

void ApplicationManager::CheckAppFocusTimes() {
    datas().setLastApplicationLaunchTime(UtcClock::Now());
}

void ApplicationManager::SetupOffineEarningValues() {
    // Before the launch time is known, utcTime gives just the seconds since start, which would be
    // stored as a wrong quit time.
    if (!s_utcInitialized) return;
    GameDatas& data = datas();
    data.setLastApplicationQuitTime(utcTime());
    data.SaveDatas();
}

} // namespace Kestro
