#pragma once

#include "core/UnlockableContent.h"
#include "data/BestStars.h"
#include "data/PlayerName.h"
#include "data/PlayerPrefDatas.h"
#include "data/SavedDatas.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Kestro {

class GameConfig;
class GameAssets;

// The player's data: the saved record and the preferences. Every write goes through a property,
// which marks the data dirty; a save writes only dirty data.
class GameDatas {
public:
    GameDatas(const GameConfig& config, const GameAssets& assets) : m_config(config), m_assets(assets) {}
    GameDatas(const GameDatas&) = delete;
    GameDatas& operator=(const GameDatas&) = delete;

    bool dirty = false;

    // Whether the player's data reaches the disk, for the line the screens show when it does not.
    enum class SaveStatus {
        Saving,      // the last save went through, or none was needed yet
        Failing,     // the last save failed; each next one tries again
        Blocked,     // the save file could not be kept safe at load: this session never writes over it
        LockLost,    // the data folder's lock file was deleted or replaced: saving has stopped
        InAnotherTab // another tab of the page owns the storage: this one saves nothing
    };

    // What the data needs of the running application, which connects itself: the world its events are
    // raised in, its clock ("now" as a time stamp) and its timed save. Unconnected, "now" is the
    // system clock, nothing saves and no event is raised.
    using Clock = std::function<std::uint32_t()>;
    using SaveRequest = std::function<void()>;
    void ConnectApplication(Engine::World& world, Clock clock, SaveRequest requestSave) {
        m_world = &world;
        m_clock = std::move(clock);
        m_requestSave = std::move(requestSave);
    }

    static inline const Engine::ClassEvent<> onLoadComplete;
    static inline const Engine::ClassEvent<const UnlockableContent&> onEquipUnlockableContent;

    // Stops the start (Engine::DataError) when the save file or the preferences exist but cannot be
    // opened: the game neither plays on without saving nor writes over what the player has.
    static void RefuseUnusablePlayerFiles();
    // Reads the preferences and the save file, repairs the record, then raises onLoadComplete.
    void LoadDatas();
    // The best stars per level, from their own file beside the save, read with the rest of the data.
    BestStars& bestStars();
    // Writes the save file and the preferences when dirty; a failed write of either keeps the data
    // dirty, so the next save tries again.
    void SaveDatas();
    // Sends the loaded volumes to the mixer, then leaves the data clean.
    void LoadSettings();
    // A new game from the first level: the save as it stands is written, then moved aside as an
    // unreadable one is (label "reset"), and the progress starts over. The name, the launch record,
    // the rating answers and the day of the last gift stay, as do the preferences. False, with
    // nothing changed, when the old save cannot be kept.
    bool ResetProgress();
    SaveStatus saveStatus() const { return m_saveStatus; }

    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }

    // Saved fields. A write marks the data dirty, even with the value it already holds. What the player
    // earned or chose (progress, balances, keys, items, name, gifts) also asks for a save a second later,
    // so a crash loses at most that second; launch times and the session count wait for the next save.
    std::uint32_t lastApplicationLaunchTime() const { return m_savedDatas.lastApplicationLaunchTime; }
    void setLastApplicationLaunchTime(std::uint32_t value) {
        Set(m_savedDatas.lastApplicationLaunchTime, value);
    }
    std::uint32_t consecutiveDaysLaunches() const { return m_savedDatas.consecutiveDaysLaunches; }
    void setConsecutiveDaysLaunches(std::uint32_t value) { Set(m_savedDatas.consecutiveDaysLaunches, value); }
    std::uint32_t lastApplicationQuitTime() const { return m_savedDatas.lastApplicationQuitTime; }
    void setLastApplicationQuitTime(std::uint32_t value) { Set(m_savedDatas.lastApplicationQuitTime, value); }
    std::uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void setFirstApplicationLaunchTime(std::uint32_t value) {
        Set(m_savedDatas.firstApplicationLaunchTime, value);
    }
    std::uint32_t sessionCount() const { return m_savedDatas.sessionCount; }
    void setSessionCount(std::uint32_t value) { Set(m_savedDatas.sessionCount, value); }
    std::uint32_t lifeTimeCollect() const { return m_savedDatas.lifeTimeCollect; }
    void setLifeTimeCollect(std::uint32_t value) { Keep(m_savedDatas.lifeTimeCollect, value); }
    int ratePromptShown() const { return m_savedDatas.ratePromptShown; }
    void setRatePromptShown(int value) { Keep(m_savedDatas.ratePromptShown, value); }
    bool fakeRVRetryUsed() const { return m_savedDatas.fakeRVRetryUsed; }
    void setFakeRVRetryUsed(bool value) { Keep(m_savedDatas.fakeRVRetryUsed, value); }
    bool fakeRVclaimMultiplierUsed() const { return m_savedDatas.fakeRVclaimMultiplierUsed; }
    void setFakeRVclaimMultiplierUsed(bool value) { Keep(m_savedDatas.fakeRVclaimMultiplierUsed, value); }
    const std::string& playerName() const { return m_savedDatas.playerName; }
    // Held to kPlayerNameMaxCharacters, so the name always loads again.
    void setPlayerName(std::string_view value) { Keep(m_savedDatas.playerName, BoundedPlayerName(value)); }
    std::uint64_t softCurrency() const { return m_savedDatas.softCurrency; }
    void setSoftCurrency(std::uint64_t value) { Keep(m_savedDatas.softCurrency, value); }
    std::uint64_t hardCurrency() const { return m_savedDatas.hardCurrency; }
    void setHardCurrency(std::uint64_t value) { Keep(m_savedDatas.hardCurrency, value); }
    int keyCount() const { return m_savedDatas.keyCount; }
    void setKeyCount(int value) { Keep(m_savedDatas.keyCount, value); }
    float levelGiftProgression() const { return m_savedDatas.levelGiftProgression; }
    void setLevelGiftProgression(float value) { Keep(m_savedDatas.levelGiftProgression, value); }
    bool haveGotFirstChestSkin() const { return m_savedDatas.haveGotFirstChestSkin; }
    void setHaveGotFirstChestSkin(bool value) { Keep(m_savedDatas.haveGotFirstChestSkin, value); }
    std::uint32_t lastDailyGiftDateStamp() const { return m_savedDatas.lastDailyGiftDate; }
    void setLastDailyGiftDateStamp(std::uint32_t value) { Keep(m_savedDatas.lastDailyGiftDate, value); }
    int levelProgression() const { return m_savedDatas.levelProgression; }
    void setLevelProgression(int value) { Keep(m_savedDatas.levelProgression, value); }
    int postGameLevelDoneCount() const { return m_savedDatas.postGameLevelDoneCount; }
    void setPostGameLevelDoneCount(int value) { Keep(m_savedDatas.postGameLevelDoneCount, value); }
    int totalLevelDoneCount() const { return m_savedDatas.totalLevelDoneCount; }
    void setTotalLevelDoneCount(int value) { Keep(m_savedDatas.totalLevelDoneCount, value); }
    bool haveCompleteTutorial() const { return m_savedDatas.haveCompleteTutorial; }
    void setHaveCompleteTutorial(bool value) { Keep(m_savedDatas.haveCompleteTutorial, value); }
    const std::vector<UnlockableContentData>& unlockableContentDataArray() const;
    void setUnlockableContentDataArray(std::vector<UnlockableContentData> value);

    // Days and the daily gift.
    std::chrono::sys_seconds lastDailyGiftDate() const;
    bool hasDailyGiftAvailable() const;
    void UpdateLastDailyGiftDate();

    // Preferences.
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    void setIsSoundActive(bool value);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void setIsVibrationActive(bool value);
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    void setMusicVolume(float value);
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    void setSfxVolume(float value);
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void setEnableOENotifications(bool value);

    // Ownership of unlockable items; a type is a category's value, an index a position in it.
    // Wearing and unlocking mark the data dirty and ask for a save like any other gain.
    const UnlockableContent* GetUnlockableContent(int type, int index) const;
    const std::vector<UnlockableContent>& GetUnlockableContentArray(int type) const;
    int GetContentIndex(const UnlockableContent& content) const;
    void SetCurrentUnlockableContent(int type, int index);
    void SetCurrentUnlockableContent(const UnlockableContent& content);
    bool IsContentUnlocked(int type, int index) const;
    bool IsContentUnlocked(int type, int index, ClaimType claimType) const;
    bool IsContentUnlocked(const UnlockableContent& content) const;
    bool UnlockContent(int type, int index);
    bool UnlockContent(const UnlockableContent& content);
    // A reward given: unlocks the item, wears it when `wear`, and has the change saved like any other, so
    // a reward shown as given is never lost to a quick end of the run.
    void GrantContent(int type, int index, bool wear);
    void GrantContent(const UnlockableContent& content, bool wear);
    int RandomUnlockableContentRemainingCount(int type) const;
    bool HasRandomUnlockableContentRemaining() const;

    struct DrawnContent {
        const UnlockableContent* content = nullptr; // null when nothing is eligible
        int index = -1;
    };
    // Draws without unlocking; a remaining count of 0 is computed here.
    DrawnContent SelectRandomUnlockableContent(int type, int remainingCount);
    const UnlockableContent* SelectRandomUnlockableContent();
    const UnlockableContent* UnlockRandomUnlockableContent(int type, int remainingCount);
    bool HasShopPurchaseAvailable(int type) const;
    bool HasShopPurchaseAvailable() const;

    // Replaces the record as a test or a tool would find it in a file.
    void ReplaceSavedDatas(SavedDatas record) { m_savedDatas = std::move(record); }
    void ReplacePlayerPrefDatas(PlayerPrefDatas prefs) { m_playerPrefDatas = prefs; }
    // Gives every category its ownership entry and every entry its starting item.
    void RepairSavedDatas();

private:
    template <class T> void Set(T& field, T value) {
        dirty = true;
        field = std::move(value);
    }
    template <class T> void Keep(T& field, T value) {
        Set(field, std::move(value));
        RequestSave();
    }
    // Marks the data dirty and asks the application for its timed save.
    void RequestSave();
    bool IsEligibleForDraw(int type, int index) const;
    UnlockableContentData* Ownership(int type);
    const UnlockableContentData* Ownership(int type) const;
    void SetMixerVolume(const char* parameter, float decibels) const;
    void ApplySoundSettings() const;
    // Worn items the catalogue does not hold, by path, for the load to keep the file aside.
    std::vector<std::string> OutOfRangeFields(const SavedDatas& record) const;
    // False, with the status set and logged once, when this run must not write the data folder.
    bool MayWrite();
    void NoteSaveResult(const std::string& error);

    const GameConfig& m_config;
    const GameAssets& m_assets;
    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    bool m_saveFileBlocked = false; // the file could not be opened, or kept aside, at load
    SaveStatus m_saveStatus = SaveStatus::Saving;
    std::string m_lastSaveError; // logged once for a run of failures alike
    std::optional<BestStars> m_bestStars;
    Engine::World* m_world = nullptr;
    Clock m_clock;
    SaveRequest m_requestSave;
};

} // namespace Kestro
